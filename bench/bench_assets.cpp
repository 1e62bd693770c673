// Time to load a sprite archive of N sprites and rasterise every one of them.
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/assets/SpriteArchive.h"
#include "engine/scene/Scene.h"
#include "tests/engine/assets/AssetFixtures.h"

namespace {

// Roughly a character part: outline, fills and a gradient-free highlight.
std::string Figure(int i) {
    // Height of the curve's control point, 20 to 79, so neighbouring figures differ in outline;
    // figure 127 gets 20 + 7 = 27, the same as figure 7.
    const std::string c = std::to_string(20 + i % 60);
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 128 128\">"
           "<circle cx=\"64\" cy=\"40\" r=\"30\" fill=\"#e8b27a\" stroke=\"#2b2118\" stroke-width=\"4\"/>"
           "<path d=\"M30 80 Q64 " + c + " 98 80 L90 124 L38 124 Z\" fill=\"#4a6fa5\" stroke=\"#2b2118\" stroke-width=\"4\"/>"
           "<rect x=\"50\" y=\"30\" width=\"8\" height=\"8\" fill=\"#2b2118\"/>"
           "<rect x=\"70\" y=\"30\" width=\"8\" height=\"8\" fill=\"#2b2118\"/></svg>";
}

// The archive is written once, outside the timing. Each iteration makes a fresh scene, so no
// sprites carry over from the round before; making and destroying that scene is part of the
// measured time.
void LoadSpriteArchive(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const float density = static_cast<float>(state.range(1)) / 100.0f;
    assets_test::TempFolder dir;
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < count; ++i) files.emplace_back("Parts/Part" + std::to_string(i) + ".svg", Figure(i));
    const auto zip = dir.Path() / "sprites.zip";
    assets_test::WriteZip(zip, files);

    for (auto _ : state) {
        eng::Scene scene(1);
        auto& sprites = scene.Get<eng::SpriteArchive>();
        sprites.SetDensity(density);
        sprites.BeginLoad(zip);
        // Polls until the load reports its end, good or bad, and yields between polls to let other
        // threads have the core.
        while (!sprites.IsDone()) {
            sprites.Poll();
            std::this_thread::yield();
        }
        // The count is checked too, so a load that ends with sprites missing isn't reported as a
        // fast one.
        if (sprites.Failed() || sprites.Count() != static_cast<std::size_t>(count)) state.SkipWithError("load failed");
    }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

// Each pair is sprite count and density in percent: 200 becomes 2.0. The last two differ in
// density alone.
BENCHMARK(LoadSpriteArchive)->Args({16, 100})->Args({128, 100})->Args({128, 200})->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
