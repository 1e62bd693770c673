#include <gtest/gtest.h>

#include "ProjectileField.h"
#include "engine/physics/RigidBody2D.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpearRotate.h"

TEST(WeaponSpearRotate, AnAxeSpinsAtOneTurnPerTimeCircleTheWayItIsSet) {
    ProjectileField field;
    eng::Object* axe = WeaponManager::Instance().CreateAxemanSpear(field.LaunchPoint(800, 2000, 180), 60000, false,
                                                                  nullptr);
    auto* spin = axe->GetComponent<WeaponSpearRotate>();
    ASSERT_NE(spin, nullptr);
    ASSERT_TRUE(spin->IsClockwise);
    field.game.Frame();
    const float before = axe->LocalEulerAngles().z;
    field.game.RunSeconds(0.1);
    const float turned = before - axe->LocalEulerAngles().z;  // clockwise: the angle falls
    EXPECT_NEAR(turned, 360 / spin->TimeCircle * 0.1f, 1);
    // Many turns: the angle stays within one turn either way. The axe is destroyed once it
    // leaves the field, so it is held by a checked reference.
    eng::Ref<eng::Object> held(axe);
    int steps = 0;
    for (; steps < 20 && held; ++steps) {
        EXPECT_GT(held->LocalEulerAngles().z, -360);
        EXPECT_LT(held->LocalEulerAngles().z, 360);
        field.game.RunSeconds(0.1);
    }
    EXPECT_GE(steps, 5) << "the axe left the field before it had turned a few times";
}
