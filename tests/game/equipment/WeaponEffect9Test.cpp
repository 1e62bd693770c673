/*
 * Tests that a weapon 9 spear passes through bodies at 0, 200 and 400 in one flight, hitting each
 * once, without counting as an attack that ended or losing its effect object.
 */
#include <gtest/gtest.h>

#include "EffectField.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

TEST(WeaponEffect9, TheSpearPiercesEveryEnemyInItsPathOnceAndKeepsItsGlow) {
    EffectField field;
    RoleBase* enemies[] = {field.Body(0), field.Body(200), field.Body(400)};
    WeaponSpear* spear = field.Throw(9, -200, kTorsoY);
    ASSERT_TRUE(spear->IsThrough());
    field.Run(0.5);
    for (RoleBase* enemy : enemies) EXPECT_EQ(enemy->Hp(), 100 - 68);  // 34 twice on the torso, once each
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_TRUE(EffectField::Effect(spear)->EffectHasObj->ActiveSelf());
}
