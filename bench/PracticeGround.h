/*
 * Boots a whole game scene in the constructor, steps it until loading is over, and then lends it
 * to a benchmark that goes on stepping it through the same Frame. Paths, save store, settings and
 * layer names are set before the boot starts. The outcome is kept in a flag, so a caller asks Ok
 * before it touches the enemies.
 */
#pragma once
// The practice ground of the real game, booted headless (no drawing, no sound) with the given
// kinds of enemy, on a fresh save in a folder of its own. Run from the build folder, or give
// the packed data folder in BRIGHTKEEP_DATA.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/SceneSystems.h"
#include "engine/assets/AppPaths.h"
#include "engine/assets/Settings.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/BackgroundWork.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/store/SaveStore.h"
#include "game/battle/DuelGround.h"
#include "game/battle/EnemyManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameManager.h"

class PracticeGround {
public:
    explicit PracticeGround(std::vector<EnemyType> kinds)
        : _dir(std::filesystem::temp_directory_path() / ("brightkeep-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_dir);
        _scene = std::make_unique<eng::Scene>(7);
        auto& paths = _scene->Get<eng::AppPaths>();
        paths.dataDir = DataDir();
        paths.saveFile = _dir / "save.db";
        eng::SaveStore(*_scene).Open(paths.saveFile);
        _scene->Get<eng::Settings>().Load(paths.dataDir / "settings.json", nullptr);
        std::vector<std::string> layers;
        for (auto& name : _scene->Get<eng::Settings>().At("physics/layers")) layers.push_back(name.get<std::string>());
        _scene->Get<eng::Layers>().SetNames(layers);
        eng::SceneSystems::Create(*_scene, eng::Outputs{.pixels = false, .sound = false});
        _scene->Get<eng::Platform>().SetHeadless(true);
        _scene->Get<eng::Input>().SetScreenSize({1920, 1080});
        // Taken before the vector is moved into the component, since a moved-from vector can't be
        // relied on for its size.
        const std::size_t count = kinds.size();
        _scene->CreateObject("DuelGround")->AddComponent<DuelGround>()->Kinds = std::move(kinds);
        _ok = GameBoot::Boot(*_scene);
        // At most 1200 frames of 1/60 s, or 20 seconds of game time. A refused boot runs none;
        // running out of frames leaves _ok true, so the enemy count below decides.
        for (int i = 0; _ok && i < 20 * 60 && !(GameManager::Instance && GameManager::Instance->IsLoaded()); ++i)
            Frame();
        _ok = _ok && EnemyManager::Instance().RoleList().size() == count;
    }
    ~PracticeGround() {
        // The scene goes first because its save file lies in the folder; left to the member
        // destructors, it would outlive the folder.
        _scene.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    PracticeGround(const PracticeGround&) = delete;
    PracticeGround& operator=(const PracticeGround&) = delete;

    bool Ok() const { return _ok; }
    eng::Scene& GetScene() { return *_scene; }

    void Frame() {
        _scene->Get<eng::Input>().BeginFrame();
        _scene->Get<eng::BackgroundWork>().WaitIdle(30);
        _scene->Frame(1 / 60.0f);
    }

private:
    static std::filesystem::path DataDir() {
        if (const char* env = std::getenv("BRIGHTKEEP_DATA")) return env;
        // Two levels up from the executable: build/bench/bench_combat gives build/data.
        return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
    }

    std::filesystem::path _dir;
    std::unique_ptr<eng::Scene> _scene;
    bool _ok = false;
};
