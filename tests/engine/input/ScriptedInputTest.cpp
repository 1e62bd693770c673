/*
 * Feeds queued pointer and back actions into an Input one frame at a time and checks the edges and
 * the held state that come out. Tests queue actions on the script, then call Frame with a rising
 * time, which is what moves a drag along.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

using eng::Input;
using eng::ScriptedInput;
using eng::Vec2;

namespace {
// One frame of the loop: edges cleared, then the script's input fed.
void Frame(Input& input, ScriptedInput& script, double time) {
    input.BeginFrame();
    script.Feed(input, time);
}
}  // namespace

TEST(ScriptedInput, QueuedActionsApplyInOrderWithinOneFrame) {
    Input input;
    ScriptedInput script;
    script.Press({10, 10});
    script.Move({20, 30});
    script.Release();
    script.Back();
    // Press and release both fall in this frame, so both edges show although the pointer is no
    // longer held.
    Frame(input, script, 1.0 / 60);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
    EXPECT_TRUE(input.BackDown());
    EXPECT_EQ(input.PointerPosition(), (Vec2{20, 30}));
    Frame(input, script, 2.0 / 60);
    EXPECT_FALSE(input.PointerDown() || input.PointerUp() || input.BackDown());
    EXPECT_TRUE(script.Idle());
}

TEST(ScriptedInput, DragHoldsUntilItsEndThenReleasesAtTheTarget) {
    Input input;
    ScriptedInput script;
    script.Drag({0, 0}, {100, 0}, 0, 0.1);  // six frames at 1/60 s
    std::vector<float> xs;
    // Frame 1 presses at the start point. Frame 3 is at 0.05 s, halfway, so x is 50; frame 6
    // reaches 0.1 s, moves to 100 and releases there. Frame 7 shows that the pointer then stays
    // put.
    for (int f = 1; f <= 7; ++f) {
        Frame(input, script, f / 60.0);
        xs.push_back(input.PointerPosition().x);
        EXPECT_EQ(input.PointerDown(), f == 1) << f;
        EXPECT_EQ(input.PointerUp(), f == 6) << f;
        EXPECT_EQ(input.PointerHeld(), f < 6) << f;
    }
    EXPECT_FLOAT_EQ(xs[0], 0);
    EXPECT_NEAR(xs[2], 50, 0.01);
    EXPECT_FLOAT_EQ(xs[5], 100);
    EXPECT_FLOAT_EQ(xs[6], 100);
    EXPECT_TRUE(script.Idle());
}

TEST(ScriptedInput, TapReleasesInTheNextFrameBeforeWhatFollows) {
    Input input;
    ScriptedInput script;
    script.Tap({5, 5}, 0);
    Frame(input, script, 1.0 / 60);
    EXPECT_TRUE(input.PointerDown());
    EXPECT_FALSE(input.PointerUp());
    script.Press({50, 50});  // queued after the tap: must be a new press, not a continued hold
    // The tap's release comes before the new press, so both edges are set and the pointer ends up
    // held.
    Frame(input, script, 2.0 / 60);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_EQ(input.PointerPosition(), (Vec2{50, 50}));
}
