#include "game/enemies/RangedAim.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace {

// Where a projectile launched with `force` at `elevation` degrees is, in height, once it has
// covered dx horizontally: the arc a unit mass flies after one fixed step of that force.
float HeightAt(float g, float force, float elevation, float dx) {
    const float e = elevation * std::numbers::pi_v<float> / 180;
    const float speed = force / RangedAim::kForcePerSpeed;
    const float vx = speed * std::cos(e), vy = speed * std::sin(e);
    const float t = dx / vx;
    return vy * t - g * t * t / 2;
}

}  // namespace

TEST(RangedAim, TheSolvedForceLandsOnTheTarget) {
    struct Case {
        float dx, dy, elevation;
    };
    // Below, level with and above the thrower; flat, steep and level throws.
    const Case cases[] = {{700, 70, 10}, {700, 70, 0}, {700, -60, 30}, {300, 0, 45}, {1000, 200, -5}, {500, -100, 60}};
    const float g = 981 * 0.6f;
    for (const Case& c : cases) {
        const float force = RangedAim::Force(g, c.dx, c.dy, c.elevation);
        ASSERT_FALSE(std::isnan(force)) << c.dx << " " << c.dy << " " << c.elevation;
        EXPECT_NEAR(HeightAt(g, force, c.elevation, c.dx), -c.dy, 0.5f) << c.dx << " " << c.dy << " " << c.elevation;
        // The least a missing shot is scaled by carries it over the target.
        const float miss = RangedAim::MissForce(force, 1.1f, false);
        EXPECT_GT(HeightAt(g, miss, c.elevation, c.dx) + c.dy, 10) << c.dx << " " << c.dy << " " << c.elevation;
    }
}

TEST(RangedAim, NoArcBelowTheLineOfSightOrAwayFromTheTarget) {
    const float g = 500;
    EXPECT_TRUE(std::isnan(RangedAim::Force(g, 700, -60, 0)));    // a level throw at a higher target
    EXPECT_TRUE(std::isnan(RangedAim::Force(g, 700, 70, -10)));   // aimed below the target
    EXPECT_TRUE(std::isnan(RangedAim::Force(g, 700, 70, 120)));   // thrown backward
    EXPECT_TRUE(std::isnan(RangedAim::Force(g, 0, 70, 10)));
}

TEST(RangedAim, AMissFliesTooFarAndAHurtThrowerOverdoesIt) {
    EXPECT_FLOAT_EQ(RangedAim::MissForce(1000, 1.25f, false), 1250);
    EXPECT_FLOAT_EQ(RangedAim::MissForce(1000, 1.25f, true), RangedAim::kHardForce);
    EXPECT_FLOAT_EQ(RangedAim::MissForce(80000, 1.5f, true), 240000);
    EXPECT_FLOAT_EQ(RangedAim::FinalForce(std::nanf(""), false), RangedAim::kHardForce);
    EXPECT_FLOAT_EQ(RangedAim::FinalForce(std::nanf(""), true), RangedAim::kHardForce / 2);
    EXPECT_FLOAT_EQ(RangedAim::FinalForce(3000, true), 1500);
}

TEST(RangedAim, ANeighbourInFrontNarrowsTheRange) {
    struct Case {
        float a, archerMin, archerMax, casterMin, casterMax;
    };
    // Limits [-45, 45] for both, to compare the two rules.
    const Case cases[] = {
        {360, -45, 45, -45, 45},  // nobody in front
        {20, -45, 15, -45, 45},   // level with it: the archer's top comes down by 30
        {0, -45, -5, -45, 31},
        {-5, -45, -10, -45, 23},
        {-20, 35, 45, -45, 8},    // higher up: the archer keeps to the top
        {-40, 15, 45, 40, 45},
        {60, -45, 45, -45, 45},   // far below
    };
    for (const Case& c : cases) {
        const RangedAim::Range archer = RangedAim::ArcherRange({-45, 45}, c.a);
        const RangedAim::Range caster = RangedAim::CasterRange({-45, 45}, c.a);
        EXPECT_FLOAT_EQ(archer.min, c.archerMin) << c.a;
        EXPECT_FLOAT_EQ(archer.max, c.archerMax) << c.a;
        EXPECT_FLOAT_EQ(caster.min, c.casterMin) << c.a;
        EXPECT_FLOAT_EQ(caster.max, c.casterMax) << c.a;
    }
}

TEST(RangedAim, HitsDrawAboveTheLevelAngleMissesBelow) {
    const RangedAim::Range limits{-40, 48};
    EXPECT_FLOAT_EQ(RangedAim::ShotRange(limits, 5, true).min, 5);
    EXPECT_FLOAT_EQ(RangedAim::ShotRange(limits, 5, true).max, 48);
    EXPECT_FLOAT_EQ(RangedAim::ShotRange(limits, 5, false).min, -40);
    EXPECT_FLOAT_EQ(RangedAim::ShotRange(limits, 5, false).max, 5);
    for (bool isHit : {true, false}) {  // a level angle outside the limits splits nothing
        EXPECT_TRUE(RangedAim::IsWhole(RangedAim::ShotRange(limits, 180, isHit), limits));
        EXPECT_TRUE(RangedAim::IsWhole(RangedAim::ShotRange(limits, -60, isHit), limits));
    }
}
