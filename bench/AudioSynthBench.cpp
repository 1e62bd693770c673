// Cost of making every clip at start-up: the effects one by one, the music, and the whole
// library as the game builds it.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/EffectSynth.h"
#include "engine/audio/MusicSynth.h"
#include "engine/scene/Scene.h"

static void BM_AllEffects(benchmark::State& state) {
    const auto& kinds = eng::EffectSynth::Kinds();
    for (auto _ : state)
        for (int k = 0; k < int(kinds.size()); ++k)
            for (int v = 0; v < kinds[k].variants; ++v) benchmark::DoNotOptimize(eng::EffectSynth::Make(k, v));
}
BENCHMARK(BM_AllEffects)->Unit(benchmark::kMillisecond);

static void BM_Music(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(eng::MusicSynth::Make());
}
BENCHMARK(BM_Music)->Unit(benchmark::kMillisecond);

static void BM_Library(benchmark::State& state) {
    for (auto _ : state) {
        eng::Scene scene;
        scene.Get<eng::AudioLibrary>().WaitReady();  // its workers make the clips
    }
}
BENCHMARK(BM_Library)->UseRealTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
