/*
 * Checks how a finger drag becomes a body angle, a throwing force and the points of a preview
 * path, with no scene behind it. A case picks a weapon, sets the drag's origin with Press, then
 * feeds Hold the finger's place and reads the returned step beside the stored angle and force.
 * Beyond the weapon's dead zone the force grows by 200 a unit, and the preview is worked out from
 * that force.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/battle/PlayerAim.h"

namespace {

eng::Vec2 Along(eng::Vec2 from, float degrees, float length) {
    const float r = degrees * 3.1415927f / 180;
    return {from.x + length * std::cos(r), from.y + length * std::sin(r)};
}

}  // namespace

TEST(PlayerAim, ForwardDragOf175AtFortyFiveDegrees) {
    struct Case {
        int weapon;
        float angle, force;
    };
    // Weapons 1 and 2 start at 70000 and measure from 25: 70000 + 200 * 150 = 100000. The others
    // start at 40000 and measure from 50: 40000 + 200 * 125 = 65000. Weapon 7 pairs that second
    // force with the smaller angle offset.
    const Case cases[] = {{1, 45 - 28.8f, 100000}, {2, 45 - 28.8f, 100000}, {3, 45 - 72.8f, 65000},
                          {11, 45 - 72.8f, 65000}, {7, 45 - 28.8f, 65000}};
    for (const Case& c : cases) {
        PlayerAim aim;
        aim.SetWeapon(c.weapon);
        aim.Press({100, 50});
        ASSERT_EQ(aim.Hold(Along({100, 50}, 45, 175), false), PlayerAim::Step::Aimed) << "weapon " << c.weapon;
        EXPECT_NEAR(aim.BodyAngle(), c.angle, 1e-3) << "weapon " << c.weapon;
        EXPECT_NEAR(aim.CurForce(), c.force, 1) << "weapon " << c.weapon;
        EXPECT_NEAR(aim.ThrowForce(false), c.force, 1) << "weapon " << c.weapon;
    }
}

TEST(PlayerAim, WeaponsSetTheirBodyAngleLimits) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 0}, {4, 0}, {5, 0}, {6, 1}, {11, 0}, {13, 1}, {14, 1}};
    for (auto [weapon, tag] : cases) {
        PlayerAim aim;
        aim.SetWeapon(weapon);
        EXPECT_EQ(aim.AngleLimitTag(), tag) << "weapon " << weapon;
    }
}

TEST(PlayerAim, SlowedReachIsHalvedAndTheThrowHalvedAgain) {
    PlayerAim aim;
    aim.SetWeapon(5);
    aim.Press({0, 0});
    // The finger is 250 past the dead zone, but the slowed reach stops at 150, half of the 300
    // used below: 40000 + 200 * 150 = 70000.
    ASSERT_EQ(aim.Hold({300, 0}, true), PlayerAim::Step::Aimed);
    EXPECT_NEAR(aim.CurForce(), 70000, 1);
    EXPECT_NEAR(aim.ThrowForce(true), 35000, 1);
    // The same drag unslowed reaches the full force.
    ASSERT_EQ(aim.Hold({350, 0}, false), PlayerAim::Step::Aimed);
    EXPECT_NEAR(aim.CurForce(), 100000, 1);
}

TEST(PlayerAim, TheDeadZoneDropsTheAim) {
    PlayerAim aim;
    aim.SetWeapon(1);
    aim.Press({0, 0});
    // The edge belongs to the dead zone: 25 is still inside, while 26 gives 70000 + 200 * 1 =
    // 70200. A negative force means there is no aim.
    EXPECT_EQ(aim.Hold({25, 0}, false), PlayerAim::Step::DeadZone);
    EXPECT_LT(aim.CurForce(), 0);
    EXPECT_EQ(aim.Hold({26, 0}, false), PlayerAim::Step::Aimed);
    EXPECT_NEAR(aim.CurForce(), 70200, 1);
    // Back inside: the aim is gone again, so a release there throws nothing.
    EXPECT_EQ(aim.Hold({10, 10}, false), PlayerAim::Step::DeadZone);
    EXPECT_LT(aim.CurForce(), 0);

    aim.SetWeapon(3);
    aim.Press({0, 0});
    EXPECT_EQ(aim.Hold({0, -50}, false), PlayerAim::Step::DeadZone);
}

TEST(PlayerAim, BackwardDragAimsUpAndToTheRight) {
    // A drag to the left is turned by half a circle: (-100, -100) points at -135 degrees and
    // becomes 45. Drags to the right or straight up keep their own angle.
    const struct {
        eng::Vec2 to;
        float angle;
    } cases[] = {{{-100, -100}, 45}, {{-100, 100}, -45}, {{-100, 0}, 0}, {{100, 100}, 45}, {{0, 100}, 90}};
    for (const auto& c : cases)
        EXPECT_NEAR(PlayerAim::DragAngle({0, 0}, c.to), c.angle, 1e-3) << c.to.x << "," << c.to.y;
}

TEST(PlayerAim, CrossingBackOverThePressPointFreezesTheAim) {
    PlayerAim aim;
    aim.SetWeapon(1);
    aim.Press({0, 0});
    ASSERT_EQ(aim.Hold({-60, -60}, false), PlayerAim::Step::Aimed);
    const float angle = aim.BodyAngle(), force = aim.CurForce();
    EXPECT_NEAR(angle, 45 - 28.8f, 1e-3);

    // The drag first went left, so a finger right of the press point changes neither angle nor
    // force until it returns or the press ends.
    EXPECT_EQ(aim.Hold({80, 20}, false), PlayerAim::Step::Frozen);
    EXPECT_EQ(aim.BodyAngle(), angle);
    EXPECT_EQ(aim.CurForce(), force);
    // The lock holds through the dead zone until the press ends.
    EXPECT_EQ(aim.Hold({5, 0}, false), PlayerAim::Step::DeadZone);
    EXPECT_EQ(aim.Hold({80, 20}, false), PlayerAim::Step::Frozen);
    EXPECT_EQ(aim.Hold({-100, 0}, false), PlayerAim::Step::Aimed);

    aim.Release();
    aim.Press({0, 0});
    EXPECT_EQ(aim.Hold({80, 20}, false), PlayerAim::Step::Aimed);
}

TEST(PlayerAim, ThePreviewHasMoreDotsForMoreForce) {
    PlayerAim aim;
    aim.SetWeapon(1);
    EXPECT_FLOAT_EQ(aim.TrailSteps(70000), 8);
    EXPECT_FLOAT_EQ(aim.TrailSteps(100000), 22);
    const eng::Vec3 step = PlayerAim::TrailStep({1, 0, 0}, 100000);
    EXPECT_NEAR(step.x, 20, 1e-4);

    // Every second step is kept from the first on, and a fraction counts as a whole step: 8.5 runs
    // nine steps and keeps 1, 3, 5, 7 and 9.
    const struct {
        float steps;
        std::size_t points;
    } cases[] = {{8, 4}, {22, 11}, {120, 60}, {8.5f, 5}, {0, 0}, {-3, 0}};
    std::vector<eng::Vec3> points;  // one list for all: each call starts it afresh
    for (const auto& c : cases) {
        PlayerAim::TrailPoints({}, step, {}, c.steps, points);
        EXPECT_EQ(points.size(), c.points) << "steps " << c.steps;
    }
}

TEST(PlayerAim, PreviewPointsFallUnderTheGravityStep) {
    // Kept points are steps 1 and 3: s1 = v + g, s3 = 3v + (1 + 2 + 3) g.
    std::vector<eng::Vec3> points;
    // Here s1 = (20, 4) and s3 = (60, 15 - 6) = (60, 9), both added to the start (10, 20).
    PlayerAim::TrailPoints({10, 20, 0}, {20, 5, 0}, {0, -1, 0}, 4, points);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].x, 30, 1e-4);
    EXPECT_NEAR(points[0].y, 24, 1e-4);
    EXPECT_NEAR(points[1].x, 70, 1e-4);
    EXPECT_NEAR(points[1].y, 29, 1e-4);
}
