/*
 * Builds tween sequences on a shared box, steps the scene's clock and checks positions, callback
 * order and lifetime. A sequence lays tweens, intervals and callbacks on one timeline: Append adds
 * at the end, Join starts alongside the last tween, and Insert uses an absolute time. The scene
 * then drives playback, except where Complete or Kill ends it directly. The last tests destroy
 * targets and owners midway to see what may still run.
 */
#include "engine/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "tests/engine/tween/TweenSupport.h"

using eng::Ease;
using eng::LoopType;
using eng::Vec3;
using tweentest::Advance;

namespace {

struct SequenceFixture : ::testing::Test {
    eng::Scene scene{7};
    eng::Object* box = scene.CreateObject("Box");
    std::vector<std::string> log;

    // The returned callback copies its text but writes to the fixture's log, so it must not run
    // after the fixture is gone.
    std::function<void()> Note(std::string what) {
        return [this, what] { log.push_back(what); };
    }
    // Linear easing keeps position proportional to time, which lets the tests state expected
    // values by simple division.
    eng::Tween MoveX(float to, float duration) { return eng::DoLocalMoveX(box, to, duration).SetEase(Ease::Linear); }
};

}  // namespace

TEST_F(SequenceFixture, CallbacksAndCompletionsComeInTimelineOrderEvenInOneLongFrame) {
    // The scale runs from 0.25 to 0.75 and so finishes before the move at 1. At 1 the tween's own
    // completion comes before the callback appended after it. The start callback, though added
    // late, runs first because order follows timeline position.
    eng::NewSequence(*box)
        .Append(MoveX(10, 1).OnComplete(Note("move done")))
        .AppendCallback(Note("after move"))
        .Insert(0.25f, eng::DoScale(box, 2, 0.5f).OnComplete(Note("scale done")))
        .AppendInterval(1)
        .AppendCallback(Note("after interval"))
        .InsertCallback(1.5f, Note("insert 1.5"))
        .InsertCallback(0, Note("at start"))
        .OnComplete(Note("sequence done"));
    // A single step passes the whole 2 s timeline, so nothing here can depend on frames falling
    // between events.
    scene.Frame(5);
    EXPECT_EQ(log, (std::vector<std::string>{"at start", "scale done", "move done", "after move", "insert 1.5",
                                             "after interval", "sequence done"}));
    EXPECT_EQ(box->LocalPosition().x, 10);
    EXPECT_EQ(box->LocalScale(), Vec3(2, 2, 2));
}

TEST_F(SequenceFixture, AppendJoinAndInsertPlaceTweensOnTheTimeline) {
    eng::Object* other = scene.CreateObject("Other");
    eng::NewSequence(*box)
        .Append(MoveX(10, 1))                                                    // 0 .. 1
        .Join(eng::DoLocalMoveY(box, 4, 0.5f).SetEase(Ease::Linear))             // 0 .. 0.5
        .Append(MoveX(0, 0.5f).SetDelay(0.5f))                                   // 1.5 .. 2
        .Insert(0.5f, eng::DoLocalMoveX(other, 8, 1).SetEase(Ease::Linear));     // 0.5 .. 1.5
    // At 1.75 the second x move is halfway from 10 to 0, hence 5. It must take its start value
    // when it begins, not when it is built, since the box was at 0 then.
    struct { float at, x, y, otherX; } checks[] = {
        {0.25f, 2.5f, 2, 0}, {0.75f, 7.5f, 4, 2}, {1.25f, 10, 4, 6}, {1.75f, 5, 4, 8}, {2.5f, 0, 4, 8},
    };
    float now = 0;
    for (auto c : checks) {
        // The table holds absolute times, so only the difference from the previous check is
        // played.
        Advance(scene, c.at - now, 0.05f);
        now = c.at;
        EXPECT_NEAR(box->LocalPosition().x, c.x, 1e-3) << "at " << c.at;
        EXPECT_NEAR(box->LocalPosition().y, c.y, 1e-3) << "at " << c.at;
        EXPECT_NEAR(other->LocalPosition().x, c.otherX, 1e-3) << "at " << c.at;
    }
}

TEST_F(SequenceFixture, CallbacksFireOnTheFirstFrameThatReachesThem) {
    std::vector<double> times;
    eng::NewSequence(*box)
        .AppendInterval(0.25f)
        .AppendCallback([&] { times.push_back(scene.GetClock().Time()); })
        .AppendInterval(0.25f)
        .AppendCallback([&] { times.push_back(scene.GetClock().Time()); });
    // Frames end at 0.1, 0.2, 0.3 and so on, so the 0.25 callback runs at 0.3. The second stays at
    // 0.5 on the timeline; measured from the late first call it would slip to 0.6.
    Advance(scene, 1, 0.1f);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 0.3, 1e-5);
    EXPECT_NEAR(times[1], 0.5, 1e-5);
}

TEST_F(SequenceFixture, LoopsReplayTheTimeline) {
    int calls = 0, completed = 0;
    // The callback belongs to the timeline and runs once per round, while the sequence's
    // completion runs once after all three.
    eng::NewSequence(*box)
        .Append(MoveX(10, 0.5f))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completed; });
    // Two rounds of 0.5 s plus 0.25 s put the move at 5, with the third callback still ahead.
    Advance(scene, 1.25f, 0.05f);  // half way through the third round
    EXPECT_NEAR(box->LocalPosition().x, 5, 1e-3);
    EXPECT_EQ(calls, 2);
    Advance(scene, 0.5f);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(box->LocalPosition().x, 10);
}

TEST_F(SequenceFixture, YoyoSequenceReturnsToTheStart) {
    box->SetLocalPosition({1, 0, 0});
    eng::NewSequence(*box)
        .Append(MoveX(10, 0.5f))
        .Append(eng::DoScale(box, 3, 0.5f).SetEase(Ease::OutBack))
        .SetLoops(2, LoopType::Yoyo);
    // One pass lasts 1 s, so 1.75 s is timeline position 0.25 on the way back: halfway between 1
    // and 10, or 5.5. The scale occupies 0.5 to 1 and has been fully rewound, so it must equal its
    // starting value exactly.
    Advance(scene, 1.75f, 0.05f);  // coming back, inside the move
    EXPECT_NEAR(box->LocalPosition().x, 5.5f, 1e-3);
    EXPECT_EQ(box->LocalScale(), Vec3(1, 1, 1));
    Advance(scene, 0.5f);
    EXPECT_EQ(box->LocalPosition(), Vec3(1, 0, 0));
}

TEST_F(SequenceFixture, KillStopsEverythingWhereItIs) {
    int later = 0;
    eng::Sequence s = eng::NewSequence(*box).Append(MoveX(10, 1)).AppendCallback([&] { ++later; });
    Advance(scene, 0.5f, 0.1f);
    // Read from the box instead of computed, because the point is that the value stays put after
    // the kill.
    float midway = box->LocalPosition().x;
    s.Kill();
    Advance(scene, 2, 0.1f);
    EXPECT_EQ(box->LocalPosition().x, midway);  // the tween inside does not go on alone
    EXPECT_EQ(later, 0);
    EXPECT_EQ(scene.Get<eng::TweenManager>().RunningCount(), 0);
}

TEST_F(SequenceFixture, CompleteRunsTheRestInOrder) {
    eng::Sequence s = eng::NewSequence(*box)
                          .Append(MoveX(10, 1).OnComplete(Note("move")))
                          .AppendCallback(Note("callback"))
                          .OnComplete(Note("done"));
    Advance(scene, 0.2f, 0.1f);
    // No frame follows, so the remaining move and callbacks must all have run before Complete
    // returns.
    s.Complete();
    EXPECT_EQ(log, (std::vector<std::string>{"move", "callback", "done"}));
    EXPECT_EQ(box->LocalPosition().x, 10);
}

TEST_F(SequenceFixture, ADestroyedTargetInsideDoesNotStopTheSequence) {
    eng::Object* doomed = scene.CreateObject("Doomed");
    eng::NewSequence(*box)
        .Append(eng::DoLocalMoveX(doomed, 10, 1))
        .Join(MoveX(5, 1))
        .AppendCallback(Note("end"));
    Advance(scene, 0.3f, 0.1f);
    // The joined move on the box and the callback at 1 s have to carry on; only the tween on the
    // destroyed object drops out.
    scene.Destroy(doomed);
    Advance(scene, 1, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"end"}));
    EXPECT_EQ(box->LocalPosition().x, 5);
}

TEST_F(SequenceFixture, NestedSequencesAndUnscaledTime) {
    eng::Sequence inner = eng::NewSequence(*box).Append(MoveX(4, 0.5f)).AppendCallback(Note("inner"));
    // The inner sequence occupies 0.5 to 1.0 of the outer one. Unscaled time is set on the outer
    // alone, so with the scale at 0 the inner one advances only because its parent drives it.
    eng::NewSequence(*box).AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer")).SetUpdate(true);
    scene.GetClock().SetTimeScale(0);  // a pause menu
    Advance(scene, 1.1f, 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));
    EXPECT_EQ(box->LocalPosition().x, 4);
}

namespace {
// A screen that animates itself and writes into itself from its callbacks.
struct View : eng::Component {
    // Points to a counter outside the component, which can still be read after the component is
    // destroyed.
    int* calls = nullptr;
    int own = 0;
    eng::Sequence Play(eng::Object* part) {
        // Owned by this component while the tween moves another object's part, so destroying the
        // view must end the sequence even though the target lives on.
        return eng::NewSequence(*this)
            .Append(eng::DoLocalMoveX(part, 10, 1))
            .AppendCallback([this] { ++own, ++*calls; })
            .AppendInterval(0.5f)
            .AppendCallback([this] { ++own, ++*calls; });
    }
};
}  // namespace

TEST_F(SequenceFixture, ItsOwnerDestroyedMidwayRunsNoCallbackAfterwards) {
    const char* ways[] = {"object", "component", "ancestor"};
    for (std::string way : ways) {
        eng::Object* root = scene.CreateObject("Root");
        eng::Object* screen = scene.CreateObject("Screen", root);
        auto* view = screen->AddComponent<View>();
        int calls = 0;
        view->calls = &calls;
        eng::Sequence s = view->Play(box);
        // Stops at 0.5 s, before the callbacks at 1 and 1.5 s, so any count at all comes from
        // after the destruction.
        Advance(scene, 0.5f, 0.1f);
        if (way == "object") scene.Destroy(screen);
        if (way == "component") scene.Destroy(view);
        if (way == "ancestor") scene.Destroy(root);
        Advance(scene, 2, 0.1f);
        EXPECT_EQ(calls, 0) << way;
        EXPECT_FALSE(s.IsActive()) << way;
    }
}

TEST_F(SequenceFixture, ACallbackThatDestroysTheOwnerEndsItThere) {
    eng::Object* screen = scene.CreateObject("Screen");
    int calls = 0;
    // Both callbacks sit at 0.2 s and fall due in the same frame. Once the first destroys the
    // owner, neither the second nor the completion may run, which leaves the count at 1.
    eng::NewSequence(*screen)
        .AppendInterval(0.2f)
        .AppendCallback([&] { ++calls, scene.Destroy(screen); })
        .AppendCallback([&] { ++calls; })
        .OnComplete([&] { ++calls; });
    Advance(scene, 1, 0.1f);
    EXPECT_EQ(calls, 1);
}
