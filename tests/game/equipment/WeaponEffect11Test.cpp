#include <gtest/gtest.h>

#include "EffectField.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

TEST(WeaponEffect11, ATriggeredThrowDoublesTheDamageItIsAskedFor) {
    // The spear asks the same question before it strikes the super boss.
    EffectField field;
    WeaponEffectBase* fired = EffectField::Effect(field.Throw(11, -200, 400));
    ASSERT_TRUE(fired->IsHasEffect());
    EXPECT_EQ(fired->DamageChange(37), 74);
    fired->SetNotEffect();
    EXPECT_EQ(fired->DamageChange(37), 37);
}

TEST(WeaponEffect11, AKillBlastsTheBodyApartAndStopsTheSpearDead) {
    EffectField field;
    RoleBase* enemy = field.Body(0);
    WeaponSpear* spear = field.Throw(11, -200, kTorsoY);
    field.Run(0.3);
    EXPECT_EQ(field.Numbers(), std::vector<std::string>{"-148"});  // 37, doubled, twice on a torso
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(field.deaths.size(), 1u);
    EXPECT_GE(field.Count("FireballExplosion"), 1);
    for (auto& joint : enemy->HingeJoint2DArray) EXPECT_FALSE(joint->Enabled());
    // However fast it came, it carries no part away: it stays in the torso that flies off.
    EXPECT_TRUE(spear->IsAttack());
    EXPECT_EQ(spear->GetObject()->FindChild("Body"), nullptr);
    EXPECT_EQ(spear->GetObject()->Parent()->Name(), "Body");
}
