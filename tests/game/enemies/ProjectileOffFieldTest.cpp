#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"

namespace {

struct Flight {
    const char* what;
    eng::Vec2 velocity;
    bool gone;
};

}  // namespace

// The fixture has no floor: a miss would fall or fly on for ever.
TEST(ProjectileOffField, AMissGoesOnceFarOutsideTheFieldAndOnlyThen) {
    const Flight flights[] = {
        {"falling", {0, -4000}, true},
        {"past the right side", {6000, 0}, true},
        {"past the left side", {-6000, 0}, true},
        {"slow, still in sight", {200, 0}, false},
    };
    for (const Flight& f : flights) {
        ProjectileField field;
        eng::Ref<eng::Object> arrow =
            WeaponManager::Instance().CreateArrow(field.LaunchPoint(0, 300, 0), 0, false, nullptr);
        auto* body = arrow->GetComponent<eng::RigidBody2D>();
        body->SetGravityScale(0);
        body->SetVelocity(f.velocity);
        field.game.RunSeconds(1.5);
        EXPECT_EQ(!arrow, f.gone) << f.what;
    }
}
