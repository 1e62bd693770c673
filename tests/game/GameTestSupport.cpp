/*
 * Gives game tests a private world on disk and drives the real game inside it. GameWorld owns the
 * folders, the save file and the current scene; StartedGame borrows that world, boots the game
 * into its scene and then advances it by hand, one 1/60 s frame at a time. The world must outlive
 * the StartedGame, which keeps only a reference. Asking for the scene anew on each call lets the
 * same StartedGame carry on after a restart has replaced it.
 */
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "engine/app/Application.h"
#include "engine/app/SceneSystems.h"
#include "engine/assets/AppPaths.h"
#include "engine/assets/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/BackgroundWork.h"
#include "engine/scene/Layers.h"
#include "engine/store/SaveStore.h"
#include "game/core/GameBoot.h"
#include "game/core/GameManager.h"

std::filesystem::path BuiltDataDir() {
    const char* env = std::getenv("BRIGHTKEEP_DATA");
    return env ? std::filesystem::path(env) : std::filesystem::path("../build/data");
}

GameWorld::GameWorld(bool shippedTables, std::uint64_t seed) : _seed(seed) {
    std::filesystem::create_directories(_dir / "data" / "Config");
    // Without the shipped tables the Config folder starts empty, ready for WriteTable.
    if (shippedTables)
        std::filesystem::copy(BuiltDataDir() / "Config", _dir / "data" / "Config",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    MakeScene();
}

void GameWorld::MakeScene() {
    _scene = std::make_unique<eng::Scene>(_seed);
    auto& paths = _scene->Get<eng::AppPaths>();
    paths.dataDir = _dir / "data";
    paths.saveFile = _dir / "save.db";
    eng::SaveStore(*_scene).Open(paths.saveFile);
}

void GameWorld::Restart() {
    // The old scene has to go first: MakeScene builds the new one before assigning it, so two
    // scenes would otherwise exist at once over one save file.
    _scene.reset();
    MakeScene();
}

GameWorld::~GameWorld() {
    // Members are destroyed only after this body, so the scene goes while the folder members still
    // exist.
    _scene.reset();
}

eng::KeyValueStore& GameWorld::Store() { return eng::SaveStore(*_scene); }

void GameWorld::WriteTable(const std::string& name, const std::string& text) {
    std::ofstream(_dir / "data" / "Config" / (name + ".txt"), std::ios::binary) << text;
}

void GameWorld::ReopenStore() {
    Store().Close();
    Store().Open(_dir / "save.db");
}

StartedGame::StartedGame(GameWorld& world, Data data) : _world(world), _data(data) { Boot(); }

void StartedGame::Boot() {
    // Requests are held outside the scene, so a quit asked for by an earlier game would still show
    // in QuitRequested.
    eng::Application::ClearRequests();
    eng::Scene& scene = _world.Scene();
    const auto built = BuiltDataDir();
    if (_data == Data::Built) {
        // MakeScene pointed this at the world's own folder, so tables written with WriteTable are
        // not under the data folder used in this mode.
        scene.Get<eng::AppPaths>().dataDir = built;
    } else {
        std::filesystem::copy(built / "scenes", _world.Dir() / "data" / "scenes", std::filesystem::copy_options::recursive);
    }
    std::string error;
    // A failed ASSERT leaves only Boot; the constructor still completes and the test goes on.
    ASSERT_TRUE(scene.Get<eng::Settings>().Load(built / "settings.json", &error)) << error;
    std::vector<std::string> layers;
    for (auto& name : scene.Get<eng::Settings>().At("physics/layers")) layers.push_back(name.get<std::string>());
    if (!layers.empty()) scene.Get<eng::Layers>().SetNames(layers);
    eng::SceneSystems::Create(scene, eng::Outputs{.pixels = false, .sound = false});  // as a headless run
    scene.Get<eng::Platform>().SetHeadless(true);
    scene.Get<eng::Input>().SetScreenSize({1920, 1080});
    ASSERT_TRUE(GameBoot::Boot(scene));
}

// As a fixed-step run of the executable: loads in flight finish before the frame runs.
void StartedGame::Frame() {
    _world.Scene().Get<eng::Input>().BeginFrame();
    _world.Scene().Get<eng::BackgroundWork>().WaitIdle(30);
    _world.Scene().Frame(1 / 60.0f);
}

bool StartedGame::RunUntilLoaded(double maxSeconds) {
    // The default 20 seconds allow at most 1200 frames.
    for (int i = 0; i < static_cast<int>(maxSeconds * 60); ++i) {
        if (GameManager::Instance && GameManager::Instance->IsLoaded()) {
            Frame();  // the start sequence's second step
            return true;
        }
        Frame();
    }
    return false;
}

void StartedGame::RunSeconds(double seconds) {
    // Adding a half rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, not 19.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) Frame();
}

void StartedGame::PressBack() {
    eng::Input& input = _world.Scene().Get<eng::Input>();
    // Frame's steps are repeated because the key must go in after BeginFrame and before the
    // scene's frame; calling Frame after Back would put BeginFrame between them.
    input.BeginFrame();
    input.Back();
    _world.Scene().Get<eng::BackgroundWork>().WaitIdle(30);
    _world.Scene().Frame(1 / 60.0f);
}

bool StartedGame::QuitRequested() const { return eng::Application::QuitRequested(); }

void StartedGame::Restart() {
    _world.Restart();
    Boot();
}
