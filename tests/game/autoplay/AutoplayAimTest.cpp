#include "game/autoplay/AutoplayAim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "battle/ProjectileField.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/WeaponManager.h"

namespace {

// Where a real player's spear, thrown from `from` at `elevation` with `force`, is when it
// reaches x: sampled every frame, read between the two frames around x.
std::optional<float> SpearHeightAt(ProjectileField& field, eng::Vec2 from, float elevation, float force, float x) {
    eng::Object* spear = WeaponManager::Instance().CreateSpear(field.LaunchPoint(from.x, from.y, elevation), force, true,
                                                               nullptr, 1);
    eng::Ref<eng::Object> ref = spear;
    eng::Vec3 last = spear->Position();
    for (int frame = 0; frame < 180 && ref; ++frame) {
        field.game.Frame();
        if (!ref) break;
        const eng::Vec3 now = ref->Position();
        if (now.x >= x && now.x > last.x) return last.y + (now.y - last.y) * (x - last.x) / (now.x - last.x);
        last = now;
    }
    return std::nullopt;
}

}  // namespace

// The solved throw goes where the game's own spear goes: same launch speed per force, the
// first step without gravity, the physics' own integration.
TEST(AutoplayAim, TheSolvedThrowCarriesTheGamesSpearThroughTheTarget) {
    struct Case {
        eng::Vec2 from, target;
    };
    const Case cases[] = {
        {{-650, -150}, {30, 130}},   // near and above
        {{-650, -150}, {820, 190}},  // across the field
        {{-650, -150}, {400, -60}},  // a little below the line
    };
    for (const Case& c : cases) {
        ProjectileField field;
        const float g = -field.world.Scene().Get<eng::PhysicsWorld>().Gravity().y * WeaponManager::Instance().SpearGravityScale;
        auto elevation = AutoplayAim::FlattestElevation(c.from, c.target, g, -11, 77, 70000, 100000);
        ASSERT_TRUE(elevation) << c.target.x;
        auto force = AutoplayAim::ForceFor(c.from, c.target, *elevation, g, 70000, 100000);
        ASSERT_TRUE(force) << c.target.x;
        EXPECT_GE(*force, 70000);
        EXPECT_LE(*force, 100000);
        auto y = SpearHeightAt(field, c.from, *elevation, *force, c.target.x);
        ASSERT_TRUE(y) << c.target.x;
        EXPECT_NEAR(*y, c.target.y, 3) << "target " << c.target.x << ", " << c.target.y;
    }
}

TEST(AutoplayAim, NoThrowForWhatNoForceInRangeReaches) {
    const float g = 1962;
    // Behind the thrower, and beyond the longest throw.
    EXPECT_FALSE(AutoplayAim::ForceFor({0, 0}, {-100, 0}, 30, g, 70000, 100000));
    EXPECT_FALSE(AutoplayAim::FlattestElevation({0, 0}, {5000, 0}, g, -11, 77, 70000, 100000));
    // Level and close: the least force at a level throw still flies over it.
    EXPECT_FALSE(AutoplayAim::ForceFor({0, 0}, {300, 0}, 40, g, 70000, 100000));
    // The flattest throw is the lowest one that reaches: any flatter falls short.
    auto e = AutoplayAim::FlattestElevation({0, 0}, {1500, 0}, g, -11, 77, 70000, 100000);
    ASSERT_TRUE(e);
    EXPECT_FALSE(AutoplayAim::ForceFor({0, 0}, {1500, 0}, *e - 0.5f, g, 70000, 100000));
}
