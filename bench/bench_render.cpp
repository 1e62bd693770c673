// Frame cost of 500 sprites in the offscreen software renderer: through the scene (camera,
// SpriteRenderer, sorting, transforms) against bare SDL copying the same 500 textured quads.
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/assets/Sprite.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"

namespace {

constexpr int kSprites = 500;
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kSpriteSize = 64;

eng::Sprite MakeSprite() {
    eng::Sprite s;
    s.name = "bench";
    s.unitWidth = s.unitHeight = kSpriteSize;
    s.pixelWidth = s.pixelHeight = kSpriteSize;
    s.pixels.resize(kSpriteSize * kSpriteSize);
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            // Offsets run from -32 to 31. The corner gives 1024 + 1024 = 2048, not below 32 * 32 =
            // 1024, so it stays transparent.
            int dx = x - kSpriteSize / 2, dy = y - kSpriteSize / 2;
            bool inside = dx * dx + dy * dy < (kSpriteSize / 2) * (kSpriteSize / 2);
            s.pixels[y * kSpriteSize + x] = inside ? 0xff3080e0u : 0u;  // a disc with transparent corners
        }
    return s;
}

// The same placements for both: centres in world units, one pixel a unit.
std::vector<eng::Vec2> Placements() {
    // The fixed seed gives both benchmarks the same list on separate calls. With a half size of
    // 32, x reaches at most 632 of 640, while y can reach 362 of 360, so a sprite may lose a
    // sliver at the top or bottom.
    eng::Random rng(42);
    std::vector<eng::Vec2> out;
    for (int i = 0; i < kSprites; ++i) out.push_back({rng.Range(-600.0f, 600.0f), rng.Range(-330.0f, 330.0f)});
    return out;
}

void BM_SceneSprites(benchmark::State& state) {
    // Declared before the scene, so it is destroyed after it: the renderers are given a pointer to
    // this sprite.
    const eng::Sprite sprite = MakeSprite();
    eng::Scene scene(1);
    auto* cam = scene.CreateObject("Camera")->AddComponent<eng::Camera>();
    // Half of 720 pixels shows 720 units over the full height, which makes one unit one pixel, as
    // on the bare side.
    cam->SetHalfHeight(kHeight / 2.0f);
    eng::Object* root = scene.CreateObject("Sprites");
    int i = 0;
    for (eng::Vec2 p : Placements()) {
        eng::Object* o = scene.CreateObject("s", root);
        o->SetLocalPosition(p);
        auto* sr = o->AddComponent<eng::SpriteRenderer>();
        sr->SetSprite(&sprite);
        // Orders 0 to 6 in turn, so creation order and drawing order differ and the sorting has
        // work to do.
        sr->SetOrderInLayer(i++ % 7);
    }
    auto device = eng::SdlRenderDevice::Offscreen(kWidth, kHeight);
    auto& renderer = scene.Get<eng::SceneRenderer>();
    // Just the rendering is timed; the scene itself isn't stepped between frames.
    for (auto _ : state) renderer.Render(*device);
    state.counters["draws"] = device->Stats().drawCalls;
}
BENCHMARK(BM_SceneSprites)->Unit(benchmark::kMillisecond);

void BM_BareSdlQuads(benchmark::State& state) {
    const eng::Sprite sprite = MakeSprite();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    // RGBA32 means bytes in the order R, G, B, A, so on a little-endian machine the pixel
    // 0xff3080e0 is read as red e0, green 80, blue 30, alpha ff.
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kSpriteSize, kSpriteSize);
    SDL_UpdateTexture(t, nullptr, sprite.pixels.data(), kSpriteSize * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    // World centres become top-left corners with y turned downwards: (0, 0) lands at (608, 328),
    // and (100, 50) at (708, 278).
    std::vector<SDL_FRect> rects;
    for (eng::Vec2 p : Placements())
        rects.push_back({kWidth / 2.0f + p.x - kSpriteSize / 2.0f, kHeight / 2.0f - p.y - kSpriteSize / 2.0f,
                         static_cast<float>(kSpriteSize), static_cast<float>(kSpriteSize)});
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 30, 34, 48, 255);
        SDL_RenderClear(r);
        for (const SDL_FRect& rect : rects) SDL_RenderCopyF(r, t, nullptr, &rect);
        // SDL may queue the copies; the flush makes them run inside the iteration that asked for
        // them.
        SDL_RenderFlush(r);
    }
    // Taken down in reverse order of making: the texture belongs to the renderer, which draws into
    // the surface.
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
}
BENCHMARK(BM_BareSdlQuads)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration, to print the ratio at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Collects times on the way through, then passes the runs on so the usual console table still
    // appears.
    void ReportRuns(const std::vector<Run>& runs) override {
        // With repetitions the mean stands for the benchmark.
        for (const Run& run : runs) {
            // The bare function name, without arguments or repetition suffixes, so it matches the
            // names main looks up.
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean")
                means[name] = run.GetAdjustedRealTime();
            else if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !means.contains(name))
                times[name] = run.GetAdjustedRealTime();
        }
        // A mean replaces the single repetitions stored earlier; without repetitions this changes
        // nothing.
        for (auto& [name, t] : means) times[name] = t;
        ConsoleReporter::ReportRuns(runs);
    }
    // Times are in each benchmark's own unit. Both are registered in milliseconds, and must share
    // a unit for the ratio to hold.
    std::map<std::string, double> times, means;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A filter can leave out either benchmark, and then no ratio is printed. With 2.4 ms against
    // 2.0 ms it prints 1.200.
    auto ours = reporter.times.find("BM_SceneSprites"), bare = reporter.times.find("BM_BareSdlQuads");
    if (ours != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
        std::printf("500 sprites, scene path / bare SDL: %.3f (goal under 1.3)\n", ours->second / bare->second);
    benchmark::Shutdown();
    return 0;
}
