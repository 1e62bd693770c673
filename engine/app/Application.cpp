#include "engine/app/Application.h"

#include "engine/scene/BackgroundWork.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <iostream>
#include <random>
#include <thread>

#include <spdlog/spdlog.h>

#include "engine/app/Logging.h"
#include "engine/app/NullPresenter.h"
#include "engine/app/SaveNotice.h"
#include "engine/app/SceneSystems.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/StateDump.h"
#include "engine/assets/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/store/SaveStore.h"
#include "engine/input/Input.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Outputs.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

std::atomic<bool> gQuitRequested{false};
std::atomic<bool> gFatal{false};
std::atomic<int> gTargetFrameRate{60};
constexpr double kTimeSlack = 1e-6;  // run times are sums of 1/60 s
constexpr std::uint64_t kFramesPerSaveRetry = 60;  // about a second: a locked save file is asked again

// The run ends after this frame, saving as it goes; a second signal ends the process at once.
void OnSignal(int signal) {
    gQuitRequested = true;
    std::signal(signal, SIG_DFL);
}

std::filesystem::path ProgramDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

std::string SceneNames(const GameHooks& hooks) {
    std::string names;
    for (auto& [name, build] : hooks.scenes) names += (names.empty() ? "" : ", ") + name;
    return names.empty() ? "none" : names;
}

// Settings sections the application itself reads. False (and a log line) when the file is
// missing or unusable: running on half a configuration hides the mistake.
bool ApplySettings(Scene& scene, const std::filesystem::path& file) {
    Settings& settings = scene.Get<Settings>();
    std::string error;
    if (!settings.Load(file, &error)) {
        spdlog::error("settings: {}", error);
        return false;
    }
    // Both may be left out: the log then keeps its level and the physics has one layer.
    if (const auto* level = settings.Find("log/level"); level && level->is_string()) Logging::SetLevel(level->get<std::string>());
    const auto* found = settings.Find("physics/layers");
    if (!found) return true;
    const auto& layers = *found;
    if (!layers.is_array() || layers.empty() || layers.size() > 32 ||
        !std::all_of(layers.begin(), layers.end(), [](auto& l) { return l.is_string(); })) {
        spdlog::error("settings: physics/layers must be a list of 1 to 32 names");
        return false;
    }
    scene.Get<Layers>().SetNames(layers.get<std::vector<std::string>>());
    return true;
}

}  // namespace

Application::Application(AppOptions options, GameHooks hooks)
    : _options(std::move(options)),
      _hooks(std::move(hooks)),
      _env(PathResolver::ProcessEnvironment()),
      _out(&std::cout) {}

Application::~Application() = default;

void Application::RequestQuit() { gQuitRequested = true; }
bool Application::QuitRequested() { return gQuitRequested; }
void Application::ReportFatal(const std::string& why) {
    spdlog::critical("cannot go on: {}", why);
    gFatal = true;
}
bool Application::FatalReported() { return gFatal; }
void Application::SetTargetFrameRate(int fps) { gTargetFrameRate = fps; }
int Application::TargetFrameRate() { return gTargetFrameRate; }

void Application::ClearRequests() {
    gQuitRequested = false;
    gFatal = false;
}

int Application::Run() {
    ClearRequests();
    try {
        if (int code = Setup(); code != 0 || gQuitRequested) return code;  // a signal during the setup
        while (Step()) Pace();
    } catch (const ScriptError& e) {
        spdlog::error("{}", e.what());  // to stderr and the log file
        PrintSummary();
        return 1;
    } catch (const std::exception& e) {
        spdlog::critical("stopped by an error: {}", e.what());
        PrintSummary();
        return 1;
    }
    if (_options.dump) PrintDump();
    PrintSummary();
    spdlog::info("stopped after {} frames, {:.3f} s", _frames, _runTime);
    if (_options.screenshot && !_screenshotTaken) {
        spdlog::error("the run ended at {:.3f} s, before --at {}: no picture was taken", _runTime, _options.screenshotAt);
        return 1;
    }
    return _screenshotFailed || gFatal ? 1 : 0;
}

int Application::Setup() {
    // Everything the user typed is checked before anything starts.
    std::optional<Script> script;
    if (_options.script) {
        try {
            script = Script::Load(*_options.script, [] { return gQuitRequested.load(); });
        } catch (const ScriptError& e) {
            std::cerr << e.what() << '\n';
            return gQuitRequested ? 0 : 2;  // a signal while waiting for a pipe is no bad input
        }
    }
    if (!_options.scene.empty() && !_hooks.scenes.contains(_options.scene)) {
        std::cerr << "brightkeep: unknown scene '" << _options.scene << "' (known: " << SceneNames(_hooks) << ")\n";
        return 2;
    }
    if (_options.autoplay && !_hooks.autoplay) {
        std::cerr << "brightkeep: --autoplay: this build has no bot\n";
        return 2;
    }

    AppPaths paths = PathResolver::Resolve(_options, _env, _programDir);
    std::error_code ec;
    if (!paths.saveDir().empty()) std::filesystem::create_directories(paths.saveDir(), ec);
    Logging::Setup(paths.saveDir() / "brightkeep.log");
    std::uint64_t seed = _options.seed ? *_options.seed : std::random_device{}();
    spdlog::info("seed {}, data {}, save {}", seed, paths.dataDir.string(), paths.saveFile.string());

    _scene = std::make_unique<Scene>(seed);
    _scene->Set(std::make_shared<AppPaths>(paths));
    if (!ApplySettings(*_scene, paths.dataDir / "settings.json")) return 1;
    if (_options.size) {
        nlohmann::json settings = _scene->Get<Settings>().Json();
        settings["window"]["width"] = _options.size->first;
        settings["window"]["height"] = _options.size->second;
        _scene->Get<Settings>().SetJson(std::move(settings));
    }
    KeyValueStore& store = SaveStore(*_scene);
    if (!store.Open(paths.saveFile) && store.Refused()) {
        std::cerr << "brightkeep: '" << paths.saveFile.string()
                  << "' is not a save file of this game; it was left as it is. Choose another --save.\n";
        return 2;
    }
    // Headless runs draw nothing and no run without a sound card plays anything: their
    // sprites and clips keep their sizes and lengths and skip the pixels and samples.
    SceneSystems::Create(*_scene, Outputs{.pixels = _options.mode != PresenterMode::Headless,
                                          .sound = _options.mode == PresenterMode::Window});
    _scene->Get<Platform>().SetHeadless(_options.mode == PresenterMode::Headless);
    if (_hooks.makePresenter) _presenter = _hooks.makePresenter(_options.mode, *_scene);
    if (!_presenter && _options.mode == PresenterMode::Headless) _presenter = std::make_unique<NullPresenter>();
    if (!_presenter) {
        spdlog::error("this build cannot show a window or draw offscreen: run with --headless");
        return 1;
    }
    _scene->Get<Input>().SetScreenSize(_presenter->ScreenSize());
    if (script) BuildRunner(std::move(*script));

    _sceneName = _options.scene.empty() ? "main" : _options.scene;
    try {
        if (!_options.scene.empty()) {
            // The scene reads what it was asked to set up (--enemies) from the run's options.
            _scene->Set(std::make_shared<AppOptions>(_options));
            _hooks.scenes.at(_options.scene)(*_scene);
        }
        else if (_hooks.boot)
            _hooks.boot(*_scene);
    } catch (const std::exception& e) {
        spdlog::error("cannot start: {}", e.what());
        return 1;
    }
    if (_options.autoplay) {
        _autoplayer = _hooks.autoplay(*_scene);
        if (!_autoplayer) {
            spdlog::error("--autoplay: the bot could not start");
            return 1;
        }
    }
    _startedAt = _lastFrameAt = std::chrono::steady_clock::now();
    return 0;
}

void Application::BuildRunner(Script script) {
    ScriptRunner::Actions actions;
    actions.dump = [this] { PrintDump(); };
    actions.screenshot = [this](const std::filesystem::path& file) { _presenter->SaveScreenshot(*_scene, file); };
    _runner = std::make_unique<ScriptRunner>(std::move(script), *_scene, std::move(actions));
}

// Retries what the save file refused, and puts up the notice the first time progress
// cannot be saved (made on need, so a run that saves fine is the same in every mode).
void Application::KeepSaving() {
    KeyValueStore& store = SaveStore(*_scene);
    if (_frames % kFramesPerSaveRetry == 0) store.RetryPendingWrites();
    if (!_saveNoticeMade && (store.HasPendingWrites() || !store.IsOnDisk())) {
        SaveNotice::Create(*_scene, store);
        _saveNoticeMade = true;
    }
}

bool Application::Step() {
    Input& input = _scene->Get<Input>();
    double dt = NextDelta();
    input.BeginFrame();
    input.SetScreenSize(_presenter->ScreenSize());
    if (!_presenter->PumpEvents(input)) return false;  // the window was closed

    // Fixed-step runs count frames rather than sum them, so frame 60 is exactly 1 s.
    double frameEnd = _presenter->RealTime() ? _runTime + dt : static_cast<double>(_frames + 1) * kFixedFrame;
    if (_runner) _runner->BeforeFrame(frameEnd);
    if (_autoplayer) _autoplayer->BeforeFrame(frameEnd);
    if (!_presenter->RealTime() &&
        !_scene->Get<BackgroundWork>().WaitIdle(kMaxLoadWait, [] { return gQuitRequested.load(); }) &&
        !gQuitRequested)
        spdlog::warn("background work still running after {} s; going on without it", kMaxLoadWait);
    _scene->Frame(static_cast<float>(dt));
    ++_frames;
    KeepSaving();
    _runTime = frameEnd;
    _presenter->Present(*_scene);
    if (_runner) _runner->AfterFrame(_runTime);

    if (_options.screenshot && _runTime >= _options.screenshotAt - kTimeSlack) {
        _screenshotFailed = !_presenter->SaveScreenshot(*_scene, *_options.screenshot);
        _screenshotTaken = true;
        return false;
    }
    if (gQuitRequested) return false;
    if (gFatal && _options.mode != PresenterMode::Window) return false;  // nobody there to read the screen
    if (_options.seconds && _runTime >= *_options.seconds - kTimeSlack) return false;
    return !(_runner && _runner->Finished(_runTime));
}

double Application::NextDelta() {
    if (!_presenter->RealTime()) return kFixedFrame;
    auto now = std::chrono::steady_clock::now();
    double dt = _frames == 0 ? kFixedFrame : std::chrono::duration<double>(now - _lastFrameAt).count();
    _lastFrameAt = now;
    return std::clamp(dt, 0.0, kMaxFrame);
}

void Application::Pace() {
    using Seconds = std::chrono::duration<double>;
    auto at = [](auto from, double seconds) {
        return from + std::chrono::duration_cast<std::chrono::steady_clock::duration>(Seconds(seconds));
    };
    if (_presenter->RealTime()) {
        // A display without vsync would otherwise spin.
        if (int fps = gTargetFrameRate; fps > 0) std::this_thread::sleep_until(at(_lastFrameAt, 1.0 / fps));
    } else if (_options.speed) {
        // In slices: a very slow pace must still end on a signal within a second.
        const auto until = at(_startedAt, _runTime / *_options.speed);
        while (!gQuitRequested && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_until(std::min(until, at(std::chrono::steady_clock::now(), 0.05)));
    }
}

void Application::PrintDump() {
    *_out << StateDump::Line(StateDump::Make(*_scene, _sceneName, _hooks.dump)) << '\n' << std::flush;
}

// A run that stopped on an error still tells how far the bot got.
void Application::PrintSummary() {
    if (_autoplayer) *_out << _autoplayer->Summary() << '\n' << std::flush;
}

int RunApplication(int argc, char** argv, const GameHooks& hooks) {
    AppOptions options;
    try {
        options = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const CommandLineError& e) {
        std::cerr << "brightkeep: " << e.what() << " (see --help)\n";
        return 2;
    }
    if (options.help) {
        std::cout << CommandLine::Usage();
        return 0;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    Application app(std::move(options), hooks);
    app.SetProgramDir(ProgramDir());
    return app.Run();
}

}  // namespace eng
