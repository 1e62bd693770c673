#include "ChildRun.h"

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <vector>

#include <SDL.h>

#include "BareReplay.h"
#include "EndlessBattle.h"
#include "FrameProbe.h"
#include "engine/app/Application.h"
#include "engine/app/NullPresenter.h"
#include "engine/render/DevicePresenter.h"
#include "engine/render/RenderPresenters.h"
#include "engine/render/SceneRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/GameBoot.h"
#include "game/core/GameDump.h"

namespace {

using namespace eng;

// Game seconds: timing starts at 3.5 s, when loading, the start screen's intro (or the
// practice ground's set-up) and the enemies' entrances are over.
constexpr double kMeasureAt = 3.5;
constexpr int kWindows = 7;
constexpr int kDrawRounds = 15, kDrawFrames = 30;
// The practice ground's columns filled with six kinds of enemy facing the player.
constexpr const char* kDuelEnemies = "Archer,Caster,Swordman,Gunner,Axeman,Zombie";

double NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// BENCH_FRAMES_WINDOWS stretches a run, for a profiler.
int Windows_() {
    const char* asked = std::getenv("BENCH_FRAMES_WINDOWS");
    return asked ? std::max(1, std::atoi(asked)) : kWindows;
}

bool StartViewShown(Scene& scene) {
    Object* view = scene.Find("Game/Canvas/Screens/StartView");
    return view && view->ActiveInHierarchy();
}

class Measurement {
public:
    explicit Measurement(const ChildRun& run) : _run(run), _out(run.out) { _out << std::fixed; }

    int Run() {
        std::vector<std::string> args = {"--data", _run.dataDir, "--save", _run.saveFile, "--seed", "7"};
        if (_run.what == "headless") {
            args.push_back("--headless");
        } else {
            args.insert(args.end(), {"--offscreen", "--size", _run.size});
        }
        if (_run.scene == "duel") {
            args.insert(args.end(), {"--scene", "duel", "--enemies", kDuelEnemies});
        } else if (Fighting()) {
            const std::string script = _run.saveFile + ".script";
            EndlessBattle::WriteThrows(script);
            const char* kinds = _run.scene == "crowd" ? EndlessBattle::kCrowd : EndlessBattle::kRound;
            args.insert(args.end(), {"--scene", "duel", "--fight", "--enemies", kinds, "--script", script});
        }
        GameHooks hooks;
        hooks.boot = GameBoot::BootOrThrow;
        hooks.dump = GameDump::Dump;
        hooks.scenes["duel"] = GameBoot::BootDuel;
        hooks.makePresenter = [this](PresenterMode mode, Scene& scene) -> std::unique_ptr<Presenter> {
            std::unique_ptr<Presenter> inner;
            if (mode == PresenterMode::Headless) inner = std::make_unique<NullPresenter>();
            else inner = MakeRenderPresenter(mode, scene);
            if (!inner) return nullptr;
            if (auto* device = dynamic_cast<DevicePresenter*>(inner.get()); device && _run.what == "draw")
                device->Device().RecordInto(&_log);
            return std::make_unique<FrameProbe>(std::move(inner),
                                                [this](Scene& s, Presenter& p) { AfterFrame(s, p); });
        };
        Application app(CommandLine::Parse(args), hooks);
        const int code = app.Run();
        if (!_error.empty()) {
            std::fprintf(stderr, "bench_frames %s %s: %s\n", _run.what.c_str(), _run.scene.c_str(), _error.c_str());
            return 1;
        }
        return code;
    }

private:
    bool Fighting() const { return _run.scene == "battle" || _run.scene == "crowd"; }

    void Fail(std::string why) {
        _error = std::move(why);
        Application::RequestQuit();
    }

    void AfterFrame(Scene& scene, Presenter& inner) {
        if (_run.what == "startup") return Startup(scene);
        const double t = scene.GetClock().UnscaledTime();
        if (Fighting()) _battle.Keep();
        if (t < kMeasureAt) return;
        if (!_checked) {
            _checked = true;
            if (!StartViewShown(scene) && _run.scene == "start") return Fail("the start screen is not up");
        }
        if (_run.what == "draw") return Draw(scene, inner);
        Windows();
    }

    void Startup(Scene& scene) {
        if (!_first) {
            _first = true;
            _out << "first_frame_ns " << NowNs() << "\n";
        }
        if (StartViewShown(scene)) {
            _out << "start_frame_ns " << NowNs() << "\n";
            Application::RequestQuit();
        }
    }

    // Frames in windows of 50 game seconds headless, one offscreen. A headless window lasts
    // a few milliseconds of wall time, so on a shared machine a shorter one is mostly the
    // scheduler's doing.
    void Windows() {
        const int frames = _run.what == "headless" ? 3000 : 60;
        const double now = NowNs();
        if (_windowStart == 0) {
            _windowStart = now;
            return;
        }
        if (++_frames < frames) return;
        _out << "frame_us " << (now - _windowStart) / frames / 1000 << "\n";
        _windowStart = now;
        _frames = 0;
        if (++_windowsDone == Windows_()) Application::RequestQuit();
    }

    // The frame just shown, drawn again and again through the engine and by the bare replay
    // of what it sent to SDL, in turns. It is drawn a few times first, so that what the
    // device makes for a steady picture is made and the recording is of a frame like the rest.
    void Draw(Scene& scene, Presenter& inner) {
        SdlRenderDevice& device = dynamic_cast<DevicePresenter&>(inner).Device();
        SceneRenderer& renderer = scene.Get<SceneRenderer>();
        for (int i = 0; i < 3; ++i) renderer.Render(device);
        device.RecordInto(nullptr);
        // BENCH_FRAMES_SHOT names a file for a look at the frame being measured.
        if (const char* shot = std::getenv("BENCH_FRAMES_SHOT")) device.SavePng(shot);
        const Vec2 size = device.Size();
        BareReplay bare(_log, static_cast<int>(size.x), static_cast<int>(size.y));
        if (!bare.Ok()) return Fail("the bare replay has no renderer");
        auto engine = [&] {
            const double start = NowNs();
            for (int i = 0; i < kDrawFrames; ++i) {
                renderer.Render(device);
                SDL_RenderFlush(device.Native());
            }
            return (NowNs() - start) / kDrawFrames / 1e6;
        };
        auto replay = [&] {
            const double start = NowNs();
            for (int i = 0; i < kDrawFrames; ++i) bare.DrawFrame();
            return (NowNs() - start) / kDrawFrames / 1e6;
        };
        for (int round = 0; round < kDrawRounds; ++round) {
            double e = 0, b = 0;
            if (round % 2 == 0) e = engine(), b = replay();
            else b = replay(), e = engine();
            _out << "engine_draw_ms " << e << "\nbare_draw_ms " << b << "\ndraw_ratio " << e / b << "\n";
        }
        _out << "draw_ops " << _log.ops.size() << "\n";
        _out << "replay_differs_px " << Differences(device, bare) << "\n";
        Application::RequestQuit();
    }

    // Pixels where the replay's frame and the engine's differ: the two must draw the same.
    static long Differences(SdlRenderDevice& device, const BareReplay& bare) {
        std::vector<std::uint32_t> ours;
        int w = 0, h = 0;
        const std::vector<std::uint32_t> theirs = bare.ReadPixels();
        if (!device.ReadPixels(ours, w, h) || ours.size() != theirs.size()) return -1;
        long differ = 0;
        for (std::size_t i = 0; i < ours.size(); ++i) differ += (ours[i] | 0xff000000u) != (theirs[i] | 0xff000000u);
        return differ;
    }

    const ChildRun& _run;
    std::ofstream _out;
    SdlDrawLog _log;
    EndlessBattle _battle;
    std::string _error;
    bool _checked = false, _first = false;
    double _windowStart = 0;
    int _frames = 0, _windowsDone = 0;
};

}  // namespace

int RunChild(const ChildRun& run) {
    try {
        return Measurement(run).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_frames: %s\n", e.what());
        return 1;
    }
}
