/*
 * Runs short scripts through ScriptRunner in a scene with fixed 1/60 s frames and checks in which
 * frame each command takes effect. ScriptedRun repeats the application's loop: input begins its
 * frame, due commands act, the scene updates, then dumps and screenshots are taken. A
 * PointerRecorder in the scene notes the pointer in each update, and the tests query those notes
 * by frame number, counted from 1.
 */
#include "engine/app/ScriptRunner.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/input/Input.h"
#include "engine/input/ScriptTargets.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

using eng::Scene;
using eng::Script;
using eng::ScriptError;
using eng::ScriptRunner;
using eng::Vec2;

namespace {

// The flags are independent: down and up are both true in a frame that holds a press and a
// release.
struct Seen {
    std::uint64_t frame;
    bool down, held, up, back;
    Vec2 position;
};

// Writes down what a game component would see of the pointer each frame.
class PointerRecorder : public eng::Component {
public:
    void Update() override {
        const auto& in = GetScene().Get<eng::Input>();
        frames.push_back({Time().FrameCount(), in.PointerDown(), in.PointerHeld(), in.PointerUp(), in.BackDown(),
                          in.PointerPosition()});
    }
    std::vector<Seen> frames;
};

// The application's loop in small: fixed 1/60 s frames.
struct ScriptedRun {
    // The screen size fixes where script coordinates land: with 1920x1080 the script's origin is
    // pixel (960, 540). The callbacks below hold this object's address, so a ScriptedRun has to
    // stay where it was made.
    explicit ScriptedRun(const std::string& text) {
        scene.Get<eng::Input>().SetScreenSize({1920, 1080});
        recorder = scene.CreateObject("Recorder")->AddComponent<PointerRecorder>();
        std::istringstream in(text);
        ScriptRunner::Actions actions;
        actions.dump = [this] { dumps.push_back(scene.GetClock().FrameCount()); };
        actions.screenshot = [this](const std::filesystem::path& f) { shots.push_back(f.string()); };
        runner = std::make_unique<ScriptRunner>(Script::Parse(in, "t.txt"), scene, actions);
    }
    // Frames until the script is done; returns how many ran.
    int UntilFinished(int limit = 1000) {
        while (frame < limit && !runner->Finished(frame / 60.0)) Step();
        // A script that never ends stops at the limit instead of hanging the test. The result is
        // the total so far, not the frames of this call alone.
        return frame;
    }
    void Step() {
        // This is the time at the end of the frame, so the 60th step has t = 1 and serves 'wait
        // 1'. Working it out from the frame count keeps rounding errors from building up.
        double t = (frame + 1) / 60.0;
        scene.Get<eng::Input>().BeginFrame();
        runner->BeforeFrame(t);
        scene.Frame(1.0f / 60);
        ++frame;
        // Runs after the scene's frame and with the same time, so a dump sees the finished frame
        // that reached it.
        runner->AfterFrame(t);
    }
    // Frame 1 is stored at index 0. Asking for a frame that did not run throws instead of reading
    // past the end.
    const Seen& At(std::uint64_t f) const { return recorder->frames.at(f - 1); }
    std::vector<std::uint64_t> Where(bool Seen::*flag) const {
        std::vector<std::uint64_t> out;
        for (auto& s : recorder->frames)
            if (s.*flag) out.push_back(s.frame);
        return out;
    }

    // Declared before the runner, which was given a reference to it, so the scene is destroyed
    // after the runner.
    Scene scene{7};
    PointerRecorder* recorder;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::uint64_t> dumps;
    std::vector<std::string> shots;
    int frame = 0;
};

using Frames = std::vector<std::uint64_t>;

}  // namespace

TEST(ScriptRunner, WaitOneSecondThenPressLandsAtFrameSixty) {
    ScriptedRun run("wait 1\npress 0 0\nwait 0.5\nrelease\n");
    // One second is 60 frames, and the half second after it ends at frame 90, where the release
    // finishes the script.
    EXPECT_EQ(run.UntilFinished(), 90);
    EXPECT_EQ(run.Where(&Seen::down), Frames{60});
    EXPECT_EQ(run.Where(&Seen::up), Frames{90});
    EXPECT_NEAR(run.scene.GetClock().UnscaledTime(), 1.5, 1e-4);
    // The reference origin is the window's centre.
    EXPECT_EQ(run.At(60).position, (Vec2{960, 540}));
}

TEST(ScriptRunner, CommandsBeforeAnyWaitActInTheFirstFrame) {
    ScriptedRun run("press 100 100\nrelease\nkey back\n");
    EXPECT_EQ(run.UntilFinished(), 1);
    EXPECT_EQ(run.Where(&Seen::down), Frames{1});
    EXPECT_EQ(run.Where(&Seen::up), Frames{1});
    EXPECT_EQ(run.Where(&Seen::back), Frames{1});
    EXPECT_EQ(run.At(1).position, (Vec2{1060, 440}));  // y up in the script, down in pixels
}

TEST(ScriptRunner, DragSpreadsMovesOverItsSecondsAndReleasesAtTheEnd) {
    ScriptedRun run("drag -300 0 300 0 0.5\npress 0 0\n");
    // Half a second is 30 frames. The drag covers x from 660 to 1260 in pixels, but frame 30
    // records 960 because the press after it moves the pointer within the same frame.
    EXPECT_EQ(run.UntilFinished(), 30);
    EXPECT_EQ(run.At(1).position, (Vec2{660, 540}));
    EXPECT_TRUE(run.At(1).down);
    for (int f = 2; f < 30; ++f) {
        EXPECT_TRUE(run.At(f).held) << f;
        EXPECT_GT(run.At(f).position.x, run.At(f - 1).position.x) << f;
    }
    // Frame 15 is at 0.25 s, half of the drag: 660 + 600 / 2 = 960.
    EXPECT_NEAR(run.At(15).position.x, 960, 1);  // half way at half the time
    // The drag releases at its end, then the press that follows it goes down again.
    EXPECT_EQ(run.Where(&Seen::up), Frames{30});
    EXPECT_EQ(run.Where(&Seen::down), (Frames{1, 30}));
    EXPECT_EQ(run.At(30).position, (Vec2{960, 540}));
}

TEST(ScriptRunner, DumpShowsTheFrameThatReachedItsTime) {
    ScriptedRun run("wait 0.5\ndump\ndump\npress 0 0\nwait 1\nscreenshot a.png\n");
    run.UntilFinished();
    EXPECT_EQ(run.dumps, (Frames{30, 30}));
    // What follows a dump waits for the next frame, so the dump never shows it half done.
    EXPECT_EQ(run.Where(&Seen::down), Frames{31});
    EXPECT_EQ(run.shots, std::vector<std::string>{"a.png"});
    // The last wait counts from the script's own time of 0.5 s, not from frame 31 where the press
    // landed, so it ends at 1.5 s, frame 90.
    EXPECT_EQ(run.frame, 90);
}

TEST(ScriptRunner, WaitsAddUpWithoutDrift) {
    std::string text;
    // Each wait is 6 frames, so the key belongs in frame 600. A plain sum of a hundred 0.1 values
    // is not exactly 10, and rounding must not move the key to a neighbouring frame.
    for (int i = 0; i < 100; ++i) text += "wait 0.1\n";
    text += "key back\n";
    ScriptedRun run(text);
    run.UntilFinished();
    EXPECT_EQ(run.Where(&Seen::back), Frames{600});
}

TEST(ScriptRunner, ClickFailsClearlyWithoutAButtonThere) {
    const std::pair<std::string, std::string> cases[] = {
        {"wait 0.1\nclick Nowhere/Button\n", "script t.txt:2: click: no object at 'Nowhere/Button'"},
        {"click Hidden\n", "script t.txt:1: click: 'Hidden' is not shown"},
        {"click Recorder\n", "script t.txt:1: click: this build has no UI"},
    };
    for (const auto& [text, message] : cases) {
        ScriptedRun run(text);
        // Made after the script was parsed, which works because a click looks up its path when it
        // runs. Recorder exists and is shown, but no buttonCentre hook is set, so its click fails
        // for want of a UI.
        run.scene.CreateObject("Hidden")->SetActive(false);
        try {
            run.UntilFinished();
            ADD_FAILURE() << "no error for " << text;
        } catch (const ScriptError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, message.size()), message) << e.what();
        }
    }
}

TEST(ScriptRunner, ClickPressesOnTheButtonCentreAndReleasesNextFrame) {
    ScriptedRun run("wait 0.5\nclick Recorder\nkey back\n");
    std::string asked;
    // The hook stands in for the UI and can be set after the runner is built, as it is read when
    // the click runs. Its answer is already in pixels: (123, 456) arrives unconverted.
    run.scene.Get<eng::ScriptTargets>().buttonCentre = [&](Scene&, const std::string& path) -> std::optional<Vec2> {
        asked = path;
        return Vec2{123, 456};
    };
    // The press lands at 0.5 s, frame 30. The release takes the next frame and holds up what
    // follows, so the back key also comes in frame 31.
    EXPECT_EQ(run.UntilFinished(), 31);
    EXPECT_EQ(asked, "Recorder");
    EXPECT_EQ(run.Where(&Seen::down), Frames{30});
    EXPECT_EQ(run.Where(&Seen::up), Frames{31});
    EXPECT_EQ(run.Where(&Seen::back), Frames{31});
    EXPECT_EQ(run.At(31).position, (Vec2{123, 456}));

    ScriptedRun notButton("click Recorder\n");
    // An empty answer means the object is there but has no button to press, which is an error too.
    notButton.scene.Get<eng::ScriptTargets>().buttonCentre = [](Scene&, const std::string&) { return std::optional<Vec2>(); };
    EXPECT_THROW(notButton.UntilFinished(), ScriptError);
}

TEST(ScriptRunner, CoordinatesGoThroughTheScreenConversion) {
    ScriptedRun run("press 10 20\n");
    // Replaces the usual conversion, which would put (10, 20) at (970, 520); with this hook it
    // becomes (20, 60).
    run.scene.Get<eng::ScriptTargets>().toPixels = [](Vec2 ref, Vec2) { return Vec2{ref.x * 2, ref.y * 3}; };
    run.UntilFinished();
    EXPECT_EQ(run.At(1).position, (Vec2{20, 60}));
}
