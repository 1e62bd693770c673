/*
 * Checks that missed projectiles are removed once they are far off the field, and not while they
 * are still near it. Every row launches one arrow or spear without force, gives it a fixed
 * velocity and looks after 1.5 s whether it still exists.
 */
#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"

namespace {

struct Flight {
    bool playerSpear;  // else an enemy's arrow
    const char* what;
    eng::Vec2 velocity;
    bool gone;
};

}  // namespace

// The fixture has no floor: a miss would fall or fly on for ever.
TEST(ProjectileOffField, AMissGoesOnceFarOutsideTheFieldAndOnlyThen) {
    const Flight flights[] = {
        {false, "falling", {0, -4000}, true},
        {false, "past the right side", {6000, 0}, true},
        {false, "past the left side", {-6000, 0}, true},
        {false, "slow, still in sight", {200, 0}, false},
        {true, "falling", {0, -4000}, true},
        {true, "past the right side", {6000, 0}, true},
        {true, "slow, still in sight", {200, 0}, false},
    };
    for (const Flight& f : flights) {
        ProjectileField field;
        WeaponManager& weapons = WeaponManager::Instance();
        eng::Object* at = field.LaunchPoint(0, 300, 0);
        eng::Ref<eng::Object> arrow =
            f.playerSpear ? weapons.CreateSpear(at, 0, true, nullptr, 1) : weapons.CreateArrow(at, 0, false, nullptr);
        auto* body = arrow->GetComponent<eng::RigidBody2D>();
        // Without gravity the path is a straight line of known length: 6000 a second covers 9000
        // units in 1.5 s, while 200 covers just 300 and must survive.
        body->SetGravityScale(0);
        body->SetVelocity(f.velocity);
        field.game.RunSeconds(1.5);
        // The reference is empty once the projectile has been destroyed, so `!arrow` reads as
        // gone.
        EXPECT_EQ(!arrow, f.gone) << (f.playerSpear ? "player's spear " : "arrow ") << f.what;
    }
}
