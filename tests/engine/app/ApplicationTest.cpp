/*
 * Runs the whole application without a real window and checks its exit code, frame count and
 * printed dump lines. A test fills in a HeadlessRun, whose constructor supplies a fresh folder, a
 * seed and a small boot scene, then calls Go, which builds an Application from those options and
 * hooks and copies out the results before it is destroyed. Options and hooks therefore have to be
 * set before Go. Components added at boot quit, fail or watch input at a chosen frame, and
 * FakePresenter takes the place of a window, writing to a PresenterLog that the test reads
 * afterwards.
 */
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/app/AppTestSupport.h"
#include "tests/support/SaveFileHolder.h"

using eng::Application;
using eng::AppOptions;
using eng::GameHooks;
using eng::Scene;

namespace {

class QuitAtFrame : public eng::Component {
public:
    explicit QuitAtFrame(std::uint64_t frame) : _frame(frame) {}
    void Update() override {
        // FrameCount reads 12 in the twelfth frame, and the quit lets that frame finish, so such a
        // run counts 12.
        if (Time().FrameCount() == _frame) Application::RequestQuit();
    }

private:
    std::uint64_t _frame;
};

class FailAtFrame : public eng::Component {
public:
    explicit FailAtFrame(std::uint64_t frame) : _frame(frame) {}
    void Update() override {
        if (Time().FrameCount() == _frame) Application::ReportFatal("the archive is damaged");
    }

private:
    std::uint64_t _frame;
};

// Another program lets go of the save file at a given frame.
class ReleaseAtFrame : public eng::Component {
public:
    // The holder is kept by reference and has to outlive the run's scene.
    ReleaseAtFrame(SaveFileHolder& holder, std::uint64_t frame) : _holder(holder), _frame(frame) {}
    void Update() override {
        if (Time().FrameCount() == _frame) _holder.Release();
    }

private:
    SaveFileHolder& _holder;
    std::uint64_t _frame;
};

// A headless run in a fresh folder: its own data (settings) and save file.
struct HeadlessRun {
    HeadlessRun() {
        folder.Write("settings.json", R"({"physics": {"layers": ["Default", "Player", "Enemy"]}})");
        options.mode = eng::PresenterMode::Headless;
        options.seed = 7;
        options.data = folder.Path();
        // The constructor doesn't create the save folder, so a run has to cope with its absence.
        options.save = folder.Path() / "save" / "save.db";
        // Boot draws from the seed; the dump shows what it drew.
        hooks.boot = [](Scene& scene) {
            // The tree gives the dumped object list its cases: Enemy and Mid lie at the second
            // level, Hidden is inactive and Deep lies at the third.
            eng::Object* world = scene.CreateObject("World");
            scene.CreateObject("Enemy", world)->SetLocalPosition({scene.GameplayRandom().Range(0.0f, 100.0f), 0, 0});
            scene.CreateObject("Hidden", world)->SetActive(false);
            scene.CreateObject("Deep", scene.CreateObject("Mid", world));
        };
        hooks.dump = [](Scene& scene) {
            return nlohmann::json{{"enemyX", scene.Find("World/Enemy")->LocalPosition().x}, {"scene", "PLAY"}};
        };
    }
    // Results are read while the application still exists, since it is destroyed on return.
    // GetScene may give null, in which case layers stays as it was.
    int Go() {
        Application app(options, hooks);
        app.SetOutput(out);
        // Hides the real environment, so variables set on the machine can't change a test's
        // outcome.
        app.SetEnvironment([](const std::string&) { return std::nullopt; });
        code = app.Run();
        frames = app.Frames();
        if (Scene* s = app.GetScene()) layers = s->Get<eng::Layers>().Names();
        return code;
    }
    // The parser throws on text that isn't JSON, so a stray line in the output fails the test as
    // well.
    std::vector<nlohmann::json> Dumps() const {
        std::vector<nlohmann::json> lines;
        std::istringstream in(out.str());
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    TempFolder folder;
    AppOptions options;
    GameHooks hooks;
    std::ostringstream out;
    int code = -1;
    std::uint64_t frames = 0;
    std::vector<std::string> layers;
};

// What a stand-in presenter saw; outlives the run that owns the presenter.
struct PresenterLog {
    // Pumps count from 1, so -1 matches none of them and the window stays open.
    int closeAtPump = -1;
    bool realTime = false, saves = true;
    std::chrono::milliseconds stall{0};
    int pumps = 0;
    std::vector<float> deltas;
    std::vector<std::uint64_t> shotFrames;
};

// Stands in for the window and offscreen presenters: counts frames, can close or stall.
class FakePresenter : public eng::Presenter {
public:
    explicit FakePresenter(PresenterLog& log) : _log(log) {}
    // Counts first, then compares: with closeAtPump at 5 the fifth call returns false, after four
    // frames.
    bool PumpEvents(eng::Input&) override { return ++_log.pumps != _log.closeAtPump; }
    void Present(Scene& scene) override {
        // The delta is noted before the sleep, so a stall in this frame shows up in the delta of
        // the next.
        _log.deltas.push_back(scene.GetClock().UnscaledDeltaTime());
        if (_log.stall.count() > 0) std::this_thread::sleep_for(_log.stall);
    }
    bool SaveScreenshot(Scene& scene, const std::filesystem::path&) override {
        // Noted even when saving is set to fail, so a test can tell a failed shot from one not
        // taken.
        _log.shotFrames.push_back(scene.GetClock().FrameCount());
        return _log.saves;
    }
    eng::Vec2 ScreenSize() const override { return {1280, 720}; }
    bool RealTime() const override { return _log.realTime; }

private:
    PresenterLog& _log;
};

// The run's boot, then an object with a C made from `frame`.
template <class C>
void AddAtBoot(HeadlessRun& run, std::uint64_t frame) {
    // Copied by value because the new boot replaces the one it calls; going through run.hooks.boot
    // instead would make it call itself.
    auto boot = run.hooks.boot;
    run.hooks.boot = [boot, frame](Scene& scene) {
        boot(scene);
        scene.CreateObject(typeid(C).name())->AddComponent<C>(frame);
    };
}

// Counts its updates and notes the one that saw the pointer go down.
class PressWatcher : public eng::Component {
public:
    explicit PressWatcher(int& seenAt) : _seenAt(seenAt) {}
    void Update() override {
        ++_updates;
        if (GetScene().Get<eng::Input>().PointerDown()) _seenAt = _updates;
    }

private:
    int& _seenAt;
    int _updates = 0;
};

// A bot that presses before the third frame and tells the frame times it was given.
class PressingBot : public eng::Autoplayer {
public:
    explicit PressingBot(Scene& scene) : _scene(scene) {}
    void BeforeFrame(double frameTime) override {
        _times.push_back(frameTime);
        // The time is stored first, so a size of 3 means the third frame is about to run.
        if (_times.size() == 3) _scene.Get<eng::Input>().Press({10, 10});
    }
    // Gives JSON on one line, so Dumps can parse it along with the dump lines.
    std::string Summary() const override { return nlohmann::json{{"times", _times}}.dump(); }

private:
    Scene& _scene;
    std::vector<double> _times;
};

void UsePresenter(HeadlessRun& run, eng::PresenterMode mode, PresenterLog& log) {
    run.options.mode = mode;
    // The log is held by reference and must outlive the run; the mode handed in is ignored.
    run.hooks.makePresenter = [&log](eng::PresenterMode, Scene&) {
        return std::unique_ptr<eng::Presenter>(std::make_unique<FakePresenter>(log));
    };
}

}  // namespace

TEST(Application, SecondsStopAtTheFrameThatReachesThem) {
    // A run stops at the first frame whose time reaches the limit: 2.01 x 60 = 120.6 gives 121.
    // Ten seconds must give exactly 600, so rounding error may not add a frame.
    const std::pair<double, std::uint64_t> cases[] = {{1, 60}, {0.5, 30}, {1.0 / 60, 1}, {2.01, 121}, {10, 600}};
    for (auto [seconds, frames] : cases) {
        HeadlessRun run;
        run.options.seconds = seconds;
        EXPECT_EQ(run.Go(), 0);
        EXPECT_EQ(run.frames, frames) << seconds << " s";
    }
}

TEST(Application, DumpLineHasTheEngineFieldsAndTheGameFields) {
    HeadlessRun run;
    run.options.seconds = 1;
    run.options.dump = true;
    ASSERT_EQ(run.Go(), 0);
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 1u);
    const auto& d = dumps[0];
    EXPECT_EQ(d["frame"], 60);
    EXPECT_DOUBLE_EQ(d["time"].get<double>(), 1.0);
    EXPECT_DOUBLE_EQ(d["timeScale"].get<double>(), 1.0);
    EXPECT_EQ(d["scene"], "PLAY");  // the game's field wins over the engine's
    EXPECT_TRUE(d["enemyX"].is_number());
    // Shown objects two levels deep; hidden ones and deeper parts left out.
    EXPECT_EQ(d["objects"], (nlohmann::json{"World", "World/Enemy", "World/Mid"}));
    // One line per dump.
    std::string text = run.out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(Application, SameSeedGivesTheSameRunAndAnotherSeedAnother) {
    auto dumpWith = [](std::uint64_t seed) {
        HeadlessRun run;
        run.options.seed = seed;
        run.options.seconds = 0.5;
        run.options.dump = true;
        // EXPECT is used because ASSERT can't return from a function that has a result; the empty
        // check below then guards front().
        EXPECT_EQ(run.Go(), 0) << "seed " << seed;
        auto dumps = run.Dumps();
        EXPECT_EQ(dumps.size(), 1u) << "seed " << seed;
        return dumps.empty() ? nlohmann::json() : dumps.front();
    };
    const nlohmann::json first = dumpWith(7);
    // The value is const, and nlohmann's const operator[] must not be asked for a missing key, so
    // the test stops here if there is none.
    ASSERT_TRUE(first.contains("enemyX")) << first;
    EXPECT_EQ(dumpWith(7), first);
    EXPECT_NE(dumpWith(8)["enemyX"], first["enemyX"]);
}

TEST(Application, TheBotFeedsInputBeforeEachFrameAndTellsHowItWentLast) {
    HeadlessRun run;
    run.options.seconds = 0.1;
    run.options.autoplay = true;
    run.options.dump = true;
    int seenAt = 0;
    auto boot = run.hooks.boot;
    run.hooks.boot = [&](Scene& scene) {
        boot(scene);
        scene.CreateObject("Watcher")->AddComponent<PressWatcher>(seenAt);
    };
    run.hooks.autoplay = [](Scene& scene) { return std::make_unique<PressingBot>(scene); };
    ASSERT_EQ(run.Go(), 0);
    EXPECT_EQ(seenAt, 3);
    auto lines = run.Dumps();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].contains("frame"));  // the dump, then the bot's line
    ASSERT_EQ(lines[1]["times"].size(), 6u);
    // Six frames make 0.1 s, and the bot is given the time at which the coming frame ends: 1/60
    // before the first, 6/60 before the last.
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(lines[1]["times"][i].get<double>(), (i + 1) / 60.0, 1e-9) << i;
}

TEST(Application, ScriptDrivesTheRunAndItsEndStopsIt) {
    HeadlessRun run;
    // The script takes 30 frames of waiting, 30 of dragging and 15 of waiting, so its dumps fall
    // at 30 and 75, where it ends the run without a limit in seconds.
    run.options.script = run.folder.Write("s.txt", "wait 0.5\ndump\ndrag 0 0 100 0 0.5\nwait 0.25\ndump\n");
    run.options.dump = true;
    ASSERT_EQ(run.Go(), 0);
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["frame"], 30);
    EXPECT_EQ(dumps[1]["frame"], 75);
    EXPECT_EQ(dumps[2]["frame"], 75);  // the closing --dump
    EXPECT_EQ(run.frames, 75u);
}

TEST(Application, SecondsCutAScriptShort) {
    HeadlessRun run;
    // The script's dump is due at 5 s, so cutting the run at 1 s leaves the output empty.
    run.options.script = run.folder.Write("s.txt", "wait 5\ndump\n");
    run.options.seconds = 1;
    ASSERT_EQ(run.Go(), 0);
    EXPECT_EQ(run.frames, 60u);
    EXPECT_TRUE(run.out.str().empty());
}

TEST(Application, GameQuitStopsAfterThatFrame) {
    HeadlessRun run;
    run.options.seconds = 10;
    AddAtBoot<QuitAtFrame>(run, 12);
    ASSERT_EQ(run.Go(), 0);
    EXPECT_EQ(run.frames, 12u);
}

TEST(Application, FatalErrorEndsARunWithoutAWindowAndFailsEveryRun) {
    const struct {
        eng::PresenterMode mode;
        std::uint64_t frames;
    } cases[] = {{eng::PresenterMode::Headless, 12}, {eng::PresenterMode::Offscreen, 12}, {eng::PresenterMode::Window, 29}};
    for (auto& c : cases) {
        HeadlessRun run;
        PresenterLog log;
        log.closeAtPump = 30;  // the player reads the screen, then closes the window
        if (c.mode != eng::PresenterMode::Headless) UsePresenter(run, c.mode, log);
        run.options.seconds = 10;
        AddAtBoot<FailAtFrame>(run, 12);
        // A window run keeps going after the error until pump 30 returns false, so 29 frames
        // count. The other two modes stop at frame 12, well before the pump limit and the 10 s.
        EXPECT_EQ(run.Go(), 1);
        EXPECT_EQ(run.frames, c.frames);
    }
    // ReportFatal is called on the class and not on an object, so what it records must not carry
    // over into the next run.
    HeadlessRun next;  // a new run starts clean
    next.options.seconds = 0.1;
    EXPECT_EQ(next.Go(), 0);
}

TEST(Application, WritesTheSaveRefusesAreRetriedWhileANoticeSaysSo) {
    HeadlessRun run;
    // The dumps fall at frames 30 and 120, on either side of the release at frame 40.
    run.options.script = run.folder.Write("s.txt", "wait 0.5\ndump\nwait 1.5\ndump\n");
    std::unique_ptr<SaveFileHolder> holder;
    // The init capture copies the old boot before the assignment replaces it.
    run.hooks.boot = [&, boot = run.hooks.boot](Scene& scene) {
        boot(scene);
        eng::KeyValueStore& store = eng::SaveStore(scene);
        holder = std::make_unique<SaveFileHolder>(store.Path());
        // A failed ASSERT leaves only this lambda, so the run itself still goes on.
        ASSERT_TRUE(holder->Holding());
        store.SetInt("Gold", 75);  // refused: kept and retried
        scene.CreateObject("Other")->AddComponent<ReleaseAtFrame>(*holder, 40);
    };
    ASSERT_EQ(run.Go(), 0);
    auto dumps = run.Dumps();
    ASSERT_EQ(dumps.size(), 2u);
    auto shows = [](const nlohmann::json& d) {
        return std::find(d["objects"].begin(), d["objects"].end(), "SaveNotice/Strip") != d["objects"].end();
    };
    EXPECT_TRUE(shows(dumps[0])) << dumps[0];
    EXPECT_FALSE(shows(dumps[1])) << dumps[1];
    // A second store reads the file itself, which shows that the value reached the disk; Go has
    // destroyed the application by now.
    eng::KeyValueStore after;
    ASSERT_TRUE(after.Open(*run.options.save));
    EXPECT_EQ(after.GetInt("Gold"), 75);
}

TEST(Application, SetsUpLayersFromSettingsAndLogsInTheSaveFolder) {
    HeadlessRun run;
    run.options.seconds = 0.1;
    ASSERT_EQ(run.Go(), 0);
    EXPECT_EQ(run.layers, (std::vector<std::string>{"Default", "Player", "Enemy"}));
    EXPECT_TRUE(std::filesystem::exists(run.folder.Path() / "save" / "brightkeep.log"));
}

TEST(Application, NamedSceneReplacesTheBoot) {
    HeadlessRun run;
    run.options.seconds = 0.1;
    run.options.scene = "arena";
    run.options.dump = true;
    // With the game's dump gone the engine's own scene field shows; otherwise PLAY would cover
    // arena.
    run.hooks.dump = nullptr;
    run.hooks.scenes["arena"] = [](Scene& scene) { scene.CreateObject("Arena"); };
    ASSERT_EQ(run.Go(), 0);
    auto d = run.Dumps().at(0);
    EXPECT_EQ(d["scene"], "arena");
    EXPECT_EQ(d["objects"], nlohmann::json{"Arena"});
}

TEST(Application, RefusesToStartOnBadInput) {
    struct Case {
        const char* what;
        std::function<void(HeadlessRun&)> spoil;
        int code;
    };
    // Faults in the options give 2, such as a script with an unknown command or a bot the game
    // lacks; bad settings or a missing presenter give 1.
    const Case cases[] = {
        {"bad script", [](HeadlessRun& r) { r.options.script = r.folder.Write("s.txt", "wait 1\nfly\n"); }, 2},
        {"missing script", [](HeadlessRun& r) { r.options.script = r.folder.Path() / "none.txt"; }, 2},
        {"unknown scene", [](HeadlessRun& r) { r.options.scene = "moon"; }, 2},
        {"no bot", [](HeadlessRun& r) { r.options.autoplay = true; }, 2},
        {"malformed settings", [](HeadlessRun& r) { r.folder.Write("settings.json", "{\"physics\": "); }, 1},
        {"no settings", [](HeadlessRun& r) { std::filesystem::remove(r.folder.Path() / "settings.json"); }, 1},
        {"bad layers", [](HeadlessRun& r) { r.folder.Write("settings.json", R"({"physics": {"layers": [1]}})"); }, 1},
        {"no window presenter", [](HeadlessRun& r) { r.options.mode = eng::PresenterMode::Offscreen; }, 1},
    };
    for (const Case& c : cases) {
        HeadlessRun run;
        run.options.seconds = 1;
        bool booted = false;
        run.hooks.boot = [&](Scene&) { booted = true; };
        c.spoil(run);
        EXPECT_EQ(run.Go(), c.code) << c.what;
        EXPECT_FALSE(booted) << c.what;
        EXPECT_EQ(run.frames, 0u) << c.what;
    }
}

TEST(Application, ClickOnAMissingButtonFailsTheRun) {
    HeadlessRun run;
    run.options.script = run.folder.Write("s.txt", "wait 0.2\nclick World/Nothing\n");
    EXPECT_EQ(run.Go(), 1);
    // A wait of 0.2 s is 12 frames, yet 11 count: the click fails the run before the twelfth is
    // counted.
    EXPECT_EQ(run.frames, 11u);
}

TEST(Application, ScreenshotIsTheFrameShownAtItsTimeThenTheRunEnds) {
    for (bool saves : {true, false}) {
        HeadlessRun run;
        PresenterLog log;
        log.saves = saves;
        UsePresenter(run, eng::PresenterMode::Offscreen, log);
        run.options.screenshot = run.folder.Path() / "shot.png";
        run.options.screenshotAt = 0.5;
        EXPECT_EQ(run.Go(), saves ? 0 : 1);
        // Frame 30 is the one that reaches 0.5 s. The shot ends the run by itself, as no limit or
        // script is set, and a failed save turns the exit code to 1.
        EXPECT_EQ(log.shotFrames, std::vector<std::uint64_t>{30});
        EXPECT_EQ(run.frames, 30u);
        // Offscreen runs step fixed frames like headless ones.
        EXPECT_FLOAT_EQ(log.deltas.back(), 1.0f / 60);
    }
}

TEST(Application, RunThatEndsBeforeItsScreenshotFails) {
    HeadlessRun run;
    PresenterLog log;
    UsePresenter(run, eng::PresenterMode::Offscreen, log);
    run.options.screenshot = run.folder.Path() / "shot.png";
    run.options.screenshotAt = 0.5;
    // The script ends at 0.2 s, short of the shot due at 0.5 s, and that alone makes the run fail.
    run.options.script = run.folder.Write("s.txt", "wait 0.2\n");
    EXPECT_EQ(run.Go(), 1);
    EXPECT_TRUE(log.shotFrames.empty());
}

TEST(Application, ClosingTheWindowEndsTheRun) {
    HeadlessRun run;
    PresenterLog log;
    log.closeAtPump = 5;
    UsePresenter(run, eng::PresenterMode::Window, log);
    EXPECT_EQ(run.Go(), 0);
    EXPECT_EQ(run.frames, 4u);
}

TEST(Application, WindowFramesFollowRealTimeCutShortAfterAStall) {
    HeadlessRun run;
    PresenterLog log;
    log.realTime = true;
    log.closeAtPump = 4;
    // The sleep lasts at least this long, so the measured frames exceed the 0.1 s cap however fast
    // the machine is.
    log.stall = std::chrono::milliseconds(150);
    UsePresenter(run, eng::PresenterMode::Window, log);
    EXPECT_EQ(run.Go(), 0);
    ASSERT_EQ(log.deltas.size(), 3u);
    EXPECT_FLOAT_EQ(log.deltas[0], 1.0f / 60);  // nothing measured before the first frame
    EXPECT_FLOAT_EQ(log.deltas[1], 0.1f);       // 150 ms stalls count as 0.1 s
    EXPECT_FLOAT_EQ(log.deltas[2], 0.1f);
}
