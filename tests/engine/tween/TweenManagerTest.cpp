/*
 * Drives tweens through whole scene frames and checks the values they write, the callbacks they
 * fire and the state of their handles. Each test starts tweens with the shortcuts, moves time on
 * with Advance and then reads the target. Times are mostly chosen so that the expected value can
 * be worked out by hand from the ease, the delay and the loop count. End values are compared
 * exactly, values on the way with a tolerance.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tween/Shortcuts.h"
#include "tests/engine/tween/TweenSupport.h"

using eng::Ease;
using eng::LoopType;
using eng::Vec3;
using tweentest::FakeSprite;
using tweentest::Advance;

namespace {

// Every test gets its own scene and a box at the origin. The scene has to be declared first, since
// box is created from it and members are initialised in declaration order.
struct TweenFixture : ::testing::Test {
    eng::Scene scene{7};
    eng::Object* box = scene.CreateObject("Box");
};

}  // namespace

TEST_F(TweenFixture, EndValuesAreExactWhateverTheEaseAndFrameLength) {
    const Vec3 start{0.1f, 0.2f, 0.3f}, end{123.456f, -7.89f, 3.3f};
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutElastic, Ease::InBounce})
        for (float duration : {0.1f, 0.7f, 1.0f / 3})
            for (float frame : {1.0f / 60, 1.0f / 30, 0.013f}) {
                // Each combination starts over from here, so a tween that did nothing could not
                // pass on the end value left by the one before.
                box->SetLocalPosition(start);
                int completed = 0;
                eng::DoMove(box, end, duration).SetEase(ease).OnComplete([&] { ++completed; });
                // Two frames more than the duration, because Advance rounds to whole frames. For
                // 0.1 s at 0.013 s a frame it runs 10 frames, 0.13 s in all.
                Advance(scene, duration + 2 * frame, frame);
                EXPECT_EQ(box->Position(), end) << int(ease) << " " << duration << " " << frame;
                EXPECT_EQ(completed, 1);
            }
}

TEST_F(TweenFixture, EveryShortcutLandsOnItsEndValue) {
    auto* sprite = box->AddComponent<FakeSprite>();
    sprite->color = {0.9f, 0.8f, 0.7f, 1};
    float number = 0;
    int counter = -1;
    eng::Color tint{0, 0, 0, 0};
    eng::DoLocalMove(box, {1.1f, 2.2f, 0}, 0.37f);
    eng::DoScale(box, 0.35f, 0.41f);
    eng::DoLocalRotate(box, -360.0f, 0.29f);
    eng::DoFade(sprite, 0.123f, 0.33f);
    eng::DoNumber(*box, 0.0f, 9.87f, 0.31f, [&](float v) { number = v; });
    eng::DoNumber(*box, 3, 250, 0.53f, [&](int v) { counter = v; });
    eng::To(*box, [&] { return tint; }, [&](eng::Color c) { tint = c; }, eng::Color{0.3f, 0.6f, 0.9f, 0.7f}, 0.27f);
    // Outlasts the longest tween above, 0.53 s, so all seven have ended and the running count can
    // be checked for zero.
    Advance(scene, 0.6f);
    EXPECT_EQ(box->LocalPosition(), Vec3(1.1f, 2.2f, 0));
    EXPECT_EQ(box->LocalScale(), Vec3(0.35f, 0.35f, 0.35f));
    EXPECT_EQ(box->LocalEulerAngles().z, -360.0f);  // a whole turn, not the shortest way
    EXPECT_EQ(sprite->color, (eng::Color{0.9f, 0.8f, 0.7f, 0.123f}));  // only the alpha fades
    EXPECT_EQ(number, 9.87f);
    EXPECT_EQ(counter, 250);
    EXPECT_EQ(tint, (eng::Color{0.3f, 0.6f, 0.9f, 0.7f}));
    EXPECT_EQ(scene.Get<eng::TweenManager>().RunningCount(), 0);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuadFromTheValueAtTheStart) {
    eng::DoLocalMoveX(box, 100, 1.0f);
    Advance(scene, 0.5f, 0.1f);
    // OutQuad half way gives 1 - 0.5 * 0.5 = 0.75 of the distance; a linear ease would give 50.
    EXPECT_NEAR(box->LocalPosition().x, 75, 1e-3);
}

TEST_F(TweenFixture, DelayWaitsAndTheStartValueIsReadWhenItEnds) {
    eng::DoLocalMoveX(box, 100, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    Advance(scene, 0.3f, 0.1f);
    EXPECT_EQ(box->LocalPosition().x, 0);
    box->SetLocalPosition({50, 0, 0});  // moved by someone else before the tween began
    Advance(scene, 0.7f, 0.1f);             // 0.5 s into the tween
    // Half way from 50 to 100. Had the start been read when the tween was made, at 0, the box
    // would be at 50 here.
    EXPECT_NEAR(box->LocalPosition().x, 75, 1e-3);
}

TEST_F(TweenFixture, LoopsEndWhereTheirTypeSays) {
    const struct { int loops; LoopType type; float end; } cases[] = {
        {2, LoopType::Yoyo, 0}, {3, LoopType::Yoyo, 10}, {4, LoopType::Yoyo, 0}, {3, LoopType::Restart, 10},
    };
    for (auto c : cases) {
        box->SetLocalPosition({0, 0, 0});
        eng::DoLocalMoveX(box, 10, 0.3f).SetLoops(c.loops, c.type);
        // The time covers all loops and 0.1 s more. An even number of yoyo loops ends at the start
        // and an odd number at the end value, while Restart ends at the end value.
        Advance(scene, 0.3f * c.loops + 0.1f);
        EXPECT_EQ(box->LocalPosition().x, c.end) << c.loops << " loops, type " << int(c.type);
    }
}

TEST_F(TweenFixture, YoyoComesBackAlongTheSamePathAndRestartJumpsBack) {
    eng::Object* other = scene.CreateObject("Other");
    eng::DoLocalMoveX(box, 10, 1).SetLoops(2, LoopType::Yoyo).SetEase(Ease::InQuad);
    eng::DoLocalMoveX(other, 10, 1).SetLoops(2, LoopType::Restart).SetEase(Ease::InQuad);
    Advance(scene, 1.25f, 0.05f);
    // A quarter into the second loop, the way back is at 0.75 of the eased path: 5.625. Easing the
    // return as a new InQuad from 10 to 0 would give 9.375 instead.
    EXPECT_NEAR(box->LocalPosition().x, 10 * 0.75f * 0.75f, 1e-3);   // on the way back
    EXPECT_NEAR(other->LocalPosition().x, 10 * 0.25f * 0.25f, 1e-3);  // started over
}

TEST_F(TweenFixture, EndlessLoopsRunUntilCompleted) {
    int completed = 0;
    eng::Tween t = eng::DoLocalRotate(box, -360.0f, 1).SetLoops(-1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    Advance(scene, 10.5f, 0.1f);
    EXPECT_TRUE(t.IsPlaying());
    // Ten whole turns and a half: each loop starts again from 0, so the angle shows only the half
    // turn in progress and not the sum of all turns.
    EXPECT_NEAR(box->LocalEulerAngles().z, -180, 1e-2);
    t.Complete();  // finishes the turn in progress
    EXPECT_EQ(box->LocalEulerAngles().z, -360);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenFixture, KillLeavesTheValueAndKillCompletingJumpsToTheEnd) {
    int completed = 0;
    eng::Tween t = eng::DoLocalMoveX(box, 100, 1).OnComplete([&] { ++completed; });
    Advance(scene, 0.5f, 0.1f);
    float midway = box->LocalPosition().x;
    t.Kill();
    Advance(scene, 1, 0.1f);
    EXPECT_EQ(box->LocalPosition().x, midway);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);  // a dead handle is harmless
    t.Pause();
    // The box stays where the first Kill left it; a Kill(true) that still worked on the ended
    // tween would have put it at 100.
    EXPECT_EQ(box->LocalPosition().x, midway);

    // Shares the counter with the killed tween above, which left it at 0, so the 1 below comes
    // from Kill(true) alone: completing by kill also fires OnComplete.
    eng::Tween u = eng::DoLocalMoveX(box, -5, 1).OnComplete([&] { ++completed; });
    Advance(scene, 0.2f, 0.1f);
    u.Kill(true);
    EXPECT_EQ(box->LocalPosition().x, -5);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesKeepGoing) {
    eng::Object* menu = scene.CreateObject("Menu");
    eng::DoLocalMoveX(box, 10, 1).SetEase(Ease::Linear);
    eng::DoLocalMoveX(menu, 10, 1).SetEase(Ease::Linear).SetUpdate(true);
    // Set after both tweens were made, so the scale is applied as they run and not fixed at
    // creation.
    scene.GetClock().SetTimeScale(0);
    Advance(scene, 0.5f, 0.1f);
    EXPECT_EQ(box->LocalPosition().x, 0);
    EXPECT_NEAR(menu->LocalPosition().x, 5, 1e-3);
    scene.GetClock().SetTimeScale(0.5f);
    Advance(scene, 0.5f, 0.1f);
    // 0.5 s of real time at half speed is 0.25 s for the box, on top of nothing from the stopped
    // part. The menu has had the full 1 s by now.
    EXPECT_NEAR(box->LocalPosition().x, 2.5f, 1e-3);
    EXPECT_EQ(menu->LocalPosition().x, 10);
}

TEST_F(TweenFixture, DestroyedTargetsEndTheirTweensQuietly) {
    eng::Object* child = scene.CreateObject("Child", box);
    auto* sprite = child->AddComponent<FakeSprite>();
    // Both counters are captured by reference and outlive the destroyed objects, so a late
    // callback would show up in them.
    int completed = 0, updates = 0;
    eng::Tween move = eng::DoMove(child, {5, 5, 0}, 1).OnComplete([&] { ++completed; });
    eng::Tween fade = eng::DoFade(sprite, 0, 1).OnComplete([&] { ++completed; });
    // Still waiting out its delay when the parent is destroyed at 0.2 s, so tweens that have not
    // begun are covered as well.
    eng::Tween shake = eng::DoShakePosition(child, 1, 10).SetDelay(0.5f);
    eng::Tween generic = eng::To(*sprite, [] { return 0.0f; }, [&](float) { ++updates; }, 1, 1);
    Advance(scene, 0.2f, 0.1f);
    scene.Destroy(box);  // the parent goes, and its child with it
    Advance(scene, 2, 0.1f);
    for (auto* t : {&move, &fade, &shake, &generic}) EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(updates, 2);  // asking for the destroy stops them at once, though the end of the frame frees it
    EXPECT_EQ(scene.Get<eng::TweenManager>().RunningCount(), 0);
}

TEST_F(TweenFixture, KillTweensOfStopsOnlyThatTarget) {
    eng::Object* other = scene.CreateObject("Other");
    auto* sprite = box->AddComponent<FakeSprite>();
    eng::DoLocalMoveX(box, 10, 1);
    eng::DoScale(box, 2, 1);
    eng::Tween fade = eng::DoFade(sprite, 0, 1);
    eng::Tween kept = eng::DoLocalMoveX(other, 10, 1);
    auto& tweens = scene.Get<eng::TweenManager>();
    // The two tweens made on the box itself. The fade is aimed at the sprite, so it is not counted
    // although the sprite sits on the same object.
    EXPECT_EQ(tweens.KillTweensOf(box), 2);
    // FakeSprite has two bases, and its Tintable part may lie at another address than its
    // Component part, so the cast settles which pointer is looked up. Passing true completes the
    // fade, which brings alpha to 0 before any frame has run.
    EXPECT_EQ(tweens.KillTweensOf(static_cast<eng::Tintable*>(sprite), true), 1);
    EXPECT_EQ(sprite->color.a, 0);
    Advance(scene, 0.5f);
    EXPECT_EQ(box->LocalPosition().x, 0);
    EXPECT_EQ(box->LocalScale(), Vec3(1, 1, 1));
    EXPECT_GT(other->LocalPosition().x, 0);
    EXPECT_TRUE(kept.IsPlaying());
}

TEST_F(TweenFixture, RelativeEndValuesAddToTheStart) {
    box->SetLocalPosition({3, 4, 0});
    // The end value is an offset here: 3 + 10 and 4 - 1 give (13, 3, 0), and the scale goes from 1
    // to 1 + 0.5.
    eng::DoLocalMove(box, {10, -1, 0}, 0.2f).SetRelative();
    eng::DoScale(box, 0.5f, 0.2f).SetRelative();
    Advance(scene, 0.3f);
    EXPECT_EQ(box->LocalPosition(), Vec3(13, 3, 0));
    EXPECT_EQ(box->LocalScale(), Vec3(1.5f, 1.5f, 1.5f));
}

TEST_F(TweenFixture, PauseHoldsAndPlayResumes) {
    eng::Tween t = eng::DoLocalMoveX(box, 10, 1).SetEase(Ease::Linear);
    Advance(scene, 0.3f, 0.1f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    EXPECT_TRUE(t.IsActive());
    // A full second passes while paused and must not count: the tween goes on from 0.3 s and needs
    // the 0.7 s below to finish.
    Advance(scene, 1, 0.1f);
    EXPECT_NEAR(box->LocalPosition().x, 3, 1e-3);
    t.Play();
    Advance(scene, 0.7f, 0.1f);
    EXPECT_NEAR(box->LocalPosition().x, 10, 1e-3);
}

TEST_F(TweenFixture, TweensRunInCreationOrderAndCallbacksMayMakeMore) {
    std::vector<std::string> order;
    eng::DoLocalMoveX(box, 1, 0.5f).OnUpdate([&] { order.push_back("first"); });
    eng::DoLocalMoveX(box, 2, 0.5f).OnUpdate([&] { order.push_back("second"); }).OnComplete([&] {
        eng::DoLocalMoveX(box, 7, 0.5f);  // starts with the next frame
    });
    scene.Frame(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    // Six frames in all. Both tweens have ended by then, and the one made in the callback has left
    // 2 but not reached 7.
    Advance(scene, 0.5f, 0.1f);
    EXPECT_LT(box->LocalPosition().x, 7);
    EXPECT_GT(box->LocalPosition().x, 2);
    Advance(scene, 1, 0.1f);
    EXPECT_EQ(box->LocalPosition().x, 7);  // the last made wins each frame
}

TEST_F(TweenFixture, ACallbackMayKillItsOwnTween) {
    eng::Tween t;
    int updates = 0;
    // The lambda reads t by reference when a frame runs, after the assignment is done, which is
    // why t is declared on its own first. Two updates out of ten frames show that the kill takes
    // effect at once.
    t = eng::DoLocalMoveX(box, 10, 1).OnUpdate([&] { if (++updates == 2) t.Kill(); });
    Advance(scene, 1, 0.1f);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(t.IsActive());
}
