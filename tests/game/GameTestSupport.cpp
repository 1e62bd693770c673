#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/assets/AppPaths.h"
#include "engine/store/SaveStore.h"
#include "game/core/DataManager.h"
#include "game/core/JudgeClickUI.h"
#include "game/core/SceneMgr.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/EquipmentResManager.h"
#include "game/services/HapticManager.h"
#include "game/services/StatsManager.h"

void ResetSingletonsForTests() {
    DataManager::DestroyInstanceForTests();
    EquipmentDataManager::DestroyInstanceForTests();
    EquipmentResManager::DestroyInstanceForTests();
    Tarn::SceneMgr::DestroyInstanceForTests();
    JudgeClickUI::DestroyInstanceForTests();
    StatsManager::DestroyInstanceForTests();
    HapticManager::DestroyInstanceForTests();
}

std::filesystem::path BuiltDataDir() {
    const char* env = std::getenv("BRIGHTKEEP_DATA");
    return env ? std::filesystem::path(env) : std::filesystem::path("../build/data");
}

GameWorld::GameWorld(bool shippedTables, std::uint64_t seed) {
    ResetSingletonsForTests();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "game";
    _dir = std::filesystem::temp_directory_path() / ("brightkeep-" + name + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(_dir);
    std::filesystem::create_directories(_dir / "data" / "Config");
    if (shippedTables)
        std::filesystem::copy(BuiltDataDir() / "Config", _dir / "data" / "Config",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    _scene = std::make_unique<eng::Scene>(seed);
    auto& paths = _scene->Get<eng::AppPaths>();
    paths.dataDir = _dir / "data";
    paths.saveFile = _dir / "save.db";
    eng::SaveStore(*_scene).Open(paths.saveFile);
}

GameWorld::~GameWorld() {
    _scene.reset();
    ResetSingletonsForTests();
    std::error_code ec;
    std::filesystem::remove_all(_dir, ec);
}

eng::KeyValueStore& GameWorld::Store() { return eng::SaveStore(*_scene); }

void GameWorld::WriteTable(const std::string& name, const std::string& text) {
    std::ofstream(_dir / "data" / "Config" / (name + ".txt"), std::ios::binary) << text;
}

void GameWorld::ReopenStore() {
    Store().Close();
    Store().Open(_dir / "save.db");
}
