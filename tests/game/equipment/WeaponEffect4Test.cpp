#include <gtest/gtest.h>

#include "EffectField.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

TEST(WeaponEffect4, ASecondSpearFliesOnFromTheHitAndDecidesItsOwnEffect) {
    EffectField field;
    RoleBase* enemy = field.Body(0);
    WeaponSpear* spear = field.Throw(4, -200, kTorsoY);
    field.Run(0.15);
    EXPECT_EQ(enemy->Hp(), 100 - 56);
    const auto spears = field.Spears();
    ASSERT_EQ(spears.size(), 2u);
    WeaponSpear* next = spears[0] == spear ? spears[1] : spears[0];
    // Its thrower is the struck enemy, so it cannot strike it again; at chance 100 it carries
    // the effect once more and can chain.
    EXPECT_EQ(next->Role(), enemy);
    EXPECT_TRUE(EffectField::Effect(next)->IsHasEffect());
    field.Run(0.5);
    EXPECT_EQ(enemy->Hp(), 100 - 56);
}
