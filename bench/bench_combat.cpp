// The frame cost of logic and physics in a fight: 4 living enemies, 4 ragdolls and 20
// projectiles in flight, on the practice ground of the real game, headless (no drawing, no
// sound). Goal: under 0.5 ms a frame on one core. Run from the build folder, or give the
// packed data folder in BRIGHTKEEP_DATA.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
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
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/core/GameBoot.h"
#include "game/core/GameManager.h"
#include "game/enemies/RoleBase.h"

namespace {

namespace fs = std::filesystem;

fs::path DataDir() {
    if (const char* env = std::getenv("BRIGHTKEEP_DATA")) return env;
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "data";
}

class Fight {
public:
    Fight() : _dir(fs::temp_directory_path() / ("brightkeep-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(_dir);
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
        using K = EnemyType;
        _scene->CreateObject("DuelGround")->AddComponent<DuelGround>()->Kinds = {
            K::Archer, K::Caster, K::Gunner, K::Fireball, K::Archer, K::Caster, K::Gunner, K::Fireball};
        _ok = GameBoot::Boot(*_scene);
        for (int i = 0; _ok && i < 20 * 60 && !(GameManager::Instance && GameManager::Instance->IsLoaded()); ++i)
            Frame();
        _ok = _ok && EnemyManager::Instance().RoleList().size() == 8;
        if (!_ok) return;
        // Four of them fall and stay: ragdolls on the field for the whole run.
        auto roles = EnemyManager::Instance().RoleList();
        for (int i = 0; i < 4; ++i) {
            roles[i]->Hit(1000, false, false, false, false);
            roles[i]->SetStatus(true);
        }
        Throw();
        for (int i = 0; i < 30; ++i) Frame();
    }
    ~Fight() {
        _scene.reset();
        std::error_code ignored;
        fs::remove_all(_dir, ignored);
    }

    bool Ok() const { return _ok; }

    void Frame() {
        _scene->Get<eng::Input>().BeginFrame();
        _scene->Get<eng::BackgroundWork>().WaitIdle(30);
        _scene->Frame(1 / 60.0f);
    }

    // Twenty projectiles high over the field, the player's spears and the enemies' arrows
    // and fireballs, each on its way down.
    void Throw() {
        auto& weapons = WeaponManager::Instance();
        weapons.Reset();
        eng::Object* t = _scene->FindByName("BenchLaunch");
        if (!t) t = _scene->CreateObject("BenchLaunch");
        for (int i = 0; i < 20; ++i) {
            t->SetPosition({-900 + 90.0f * i, 900, 0});
            t->SetEulerAngles({0, 0, static_cast<float>(i * 17 % 90)});
            t->SetLocalScale({0.35f, 0.35f, 0.35f});
            if (i % 3 == 0) weapons.CreateSpear(t, 70000, true, nullptr, 1 + i % 14);
            else if (i % 3 == 1) weapons.CreateArrow(t, 60000, false, nullptr);
            else weapons.CreateFireball(t, 40000, false, nullptr);
        }
    }

private:
    fs::path _dir;
    std::unique_ptr<eng::Scene> _scene;
    bool _ok = false;
};

void BM_CombatFrame(benchmark::State& state) {
    Fight fight;
    if (!fight.Ok()) {
        state.SkipWithError("the practice ground did not come up with its eight enemies");
        return;
    }
    int frames = 0;
    for (auto _ : state) {
        fight.Frame();
        if (++frames % 60 == 0) {
            // A second later they are far below: throw a fresh volley, outside the timing.
            state.PauseTiming();
            fight.Throw();
            fight.Frame();
            state.ResumeTiming();
        }
    }
    int flying = 0;
    for (auto& weapon : WeaponManager::Instance().WeaponList()) flying += weapon ? 1 : 0;
    state.counters["projectiles"] = flying;
    int living = 0;
    for (auto& role : EnemyManager::Instance().RoleList()) living += role && !role->IsDead ? 1 : 0;
    state.counters["living"] = living;
}
BENCHMARK(BM_CombatFrame)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace

BENCHMARK_MAIN();
