#include <benchmark/benchmark.h>

#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"

namespace {

// A frame of the tween phase with many objects pulsing endlessly, as busy screens do.
void TweenFrame(benchmark::State& state) {
    eng::Scene scene(7);
    for (int i = 0; i < state.range(0); ++i) {
        eng::Object* o = scene.CreateObject("Pulse");
        eng::DoScale(o, 1.2f, 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    }
    for (auto _ : state) scene.Frame(1.0f / 60);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TweenFrame)->Arg(100)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
