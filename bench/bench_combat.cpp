// The frame cost of logic and physics in a fight: 4 living enemies, 4 ragdolls and 20
// projectiles in flight, on the practice ground of the real game, headless (no drawing, no
// sound). Goal: under 0.5 ms a frame on one core.
#include <benchmark/benchmark.h>

#include "bench/PracticeGround.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/RoleBase.h"

namespace {

class Fight : public PracticeGround {
public:
    Fight() : PracticeGround({EnemyType::Archer, EnemyType::Caster, EnemyType::Gunner, EnemyType::Fireball,
                              EnemyType::Archer, EnemyType::Caster, EnemyType::Gunner, EnemyType::Fireball}) {
        if (!Ok()) return;
        // Four of them fall and stay: ragdolls on the field for the whole run.
        auto roles = EnemyManager::Instance().RoleList();
        for (int i = 0; i < 4; ++i) {
            roles[i]->Hit(1000, false, false, false, false);
            roles[i]->SetStatus(true);
        }
        Throw();
        for (int i = 0; i < 30; ++i) Frame();
    }

    // Twenty projectiles high over the field, the player's spears and the enemies' arrows
    // and fireballs, each on its way down.
    void Throw() {
        auto& weapons = WeaponManager::Instance();
        weapons.Reset();
        eng::Object* t = GetScene().FindByName("BenchLaunch");
        if (!t) t = GetScene().CreateObject("BenchLaunch");
        for (int i = 0; i < 20; ++i) {
            t->SetPosition({-900 + 90.0f * i, 900, 0});
            t->SetEulerAngles({0, 0, static_cast<float>(i * 17 % 90)});
            t->SetLocalScale({0.35f, 0.35f, 0.35f});
            if (i % 3 == 0) weapons.CreateSpear(t, 70000, true, nullptr, 1 + i % 14);
            else if (i % 3 == 1) weapons.CreateArrow(t, 60000, false, nullptr);
            else weapons.CreateFireball(t, 40000, false, nullptr);
        }
    }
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
