/*
 * Tests that a weapon 3 strike heals its thrower, who is hit for 70 beforehand and must be back at
 * 100 after the spear lands.
 */
#include <gtest/gtest.h>

#include "EffectField.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"

TEST(WeaponEffect3, AStrikeHealsTheThrowerToFull) {
    EffectField field;
    RoleBase* thrower = field.Body(-400, R"("IsPlayer": true)");
    thrower->Hit(70, false, false, false, false);
    RoleBase* enemy = field.Body(0);
    field.Throw(3, -200, kTorsoY, 0, thrower);
    field.Run(0.3);
    EXPECT_EQ(enemy->Hp(), 100 - 54);
    EXPECT_EQ(thrower->Hp(), 100);
}
