#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/app/CommandLine.h"
#include "engine/app/Autoplayer.h"
#include "engine/app/PathResolver.h"
#include "engine/app/Script.h"
#include "engine/render/Presenter.h"

namespace eng {

class Scene;
class ScriptRunner;

// What the executable plugs into the loop.
struct GameHooks {
    std::function<void(Scene&)> boot;                               // builds the game's start
    std::map<std::string, std::function<void(Scene&)>> scenes;     // --scene NAME instead
    std::function<nlohmann::json(Scene&)> dump;                     // the game's dump fields
    std::function<std::unique_ptr<Autoplayer>(Scene&)> autoplay;    // --autoplay: the bot, after the boot
    // Window and offscreen presenters; headless runs fall back to NullPresenter when this is
    // empty or gives nothing.
    std::function<std::unique_ptr<Presenter>(PresenterMode, Scene&)> makePresenter;
};

// One run: sets up paths, logging, settings and the scene, then runs the frame loop until
// the script ends, --seconds pass, the game quits or the window closes.
class Application {
public:
    Application(AppOptions options, GameHooks hooks);
    ~Application();

    // Stand-ins for the process environment and folder, for tests.
    void SetEnvironment(EnvLookup env) { _env = std::move(env); }
    void SetProgramDir(std::filesystem::path dir) { _programDir = std::move(dir); }
    void SetOutput(std::ostream& out) { _out = &out; }  // dump lines; std::cout by default

    // The exit code: 0 done, 1 failed while running, 2 bad input (options, script).
    int Run();

    Scene* GetScene() const { return _scene.get(); }
    std::uint64_t Frames() const { return _frames; }
    double RunTime() const { return _runTime; }

    // For the game: the back key's second press. Process-wide: one application a process.
    static void RequestQuit();
    static bool QuitRequested();
    // For the game: data it cannot go on without is missing or damaged. A run without a
    // window stops after this frame; a window stays up to show it. The exit code is 1.
    static void ReportFatal(const std::string& why);
    static bool FatalReported();
    // Forgets the last run's quit request and fatal report: each run, or a test's boot of
    // the game without a run, starts clean.
    static void ClearRequests();
    // Frames a second a window aims at (the display may hold it lower).
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    static constexpr double kFixedFrame = 1.0 / 60;
    static constexpr double kMaxFrame = 0.1;  // a window frame longer than this is cut short
    static constexpr double kMaxLoadWait = 60;  // seconds a fixed-step frame waits for loads

private:
    int Setup();
    void BuildRunner(Script script);
    bool Step();
    void KeepSaving();
    double NextDelta();
    void Pace();
    void PrintDump();
    void PrintSummary();

    AppOptions _options;
    GameHooks _hooks;
    EnvLookup _env;
    std::filesystem::path _programDir;
    std::ostream* _out;
    std::unique_ptr<Scene> _scene;
    std::unique_ptr<Presenter> _presenter;
    std::unique_ptr<ScriptRunner> _runner;
    std::unique_ptr<Autoplayer> _autoplayer;
    std::string _sceneName;
    std::uint64_t _frames = 0;
    double _runTime = 0;
    bool _screenshotFailed = false;
    bool _screenshotTaken = false;
    bool _saveNoticeMade = false;
    bool _done = false;
    std::chrono::steady_clock::time_point _startedAt, _lastFrameAt;
};

// The executable's main: parses argv, runs, and returns the exit code.
int RunApplication(int argc, char** argv, const GameHooks& hooks);

}  // namespace eng
