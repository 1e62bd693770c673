// The cost of making and destroying one object from a template in a running fight: a typical
// enemy (archer with helmet and bow, a skeleton of parts) and the player's spear. For
// instruction counts, which are steady on a busy machine:
//   valgrind --tool=callgrind --toggle-collect='*SpawnOne*' --toggle-collect='*DestroyOne*'
//       bench/bench_spawn --benchmark_filter=Archer
#include <benchmark/benchmark.h>

#include "bench/PracticeGround.h"
#include "engine/assets/TemplateArchive.h"

namespace {

[[gnu::noinline]] eng::Object* SpawnOne(eng::Scene& scene, const eng::Template& tmpl, eng::Object* parent) {
    return scene.Instantiate(tmpl, eng::Vec3{300, 2000, 0}, parent);
}

[[gnu::noinline]] void DestroyOne(eng::Scene& scene, eng::Object* object) {
    scene.Destroy(object);
    scene.FlushDestroys();
}

void Spawn(benchmark::State& state, const char* name) {
    PracticeGround ground({EnemyType::Archer});
    const eng::Template* tmpl = ground.Ok() ? ground.GetScene().Get<eng::TemplateArchive>().Find(name) : nullptr;
    if (!tmpl) {
        state.SkipWithError("the practice ground or the template did not come up");
        return;
    }
    eng::Object* parent = ground.GetScene().CreateObject("SpawnBench");
    for (auto _ : state) DestroyOne(ground.GetScene(), SpawnOne(ground.GetScene(), *tmpl, parent));
}

void BM_SpawnArcher(benchmark::State& state) { Spawn(state, "EnemyArcher"); }
void BM_SpawnSpear(benchmark::State& state) { Spawn(state, "WeaponPlayer1"); }
BENCHMARK(BM_SpawnArcher)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_SpawnSpear)->Unit(benchmark::kMicrosecond)->Iterations(1000);

}  // namespace

BENCHMARK_MAIN();
