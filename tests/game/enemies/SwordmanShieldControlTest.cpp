/*
 * Watches a shield bearer walk and checks that its pace depends on its shield. Speed is measured
 * twice, from the distance covered and from MoveSpeed, whose negative sign means leftward. The
 * blows are dealt by calling KnockOff on the shield's collider, so no projectile has to fly.
 */
#include "game/enemies/SwordmanShieldControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "engine/physics/Collider2D.h"
#include "game/enemies/ProjectileBase.h"
#include "game/equipment/Shield.h"

// The shield takes two projectiles; the second knocks it away and the bearer quickens.
TEST(SwordmanShieldControl, ItWalksSlowlyUntilTheSecondBlowKnocksItsShieldAway) {
    MeleeField field;
    eng::Object* enemy = field.Enemy(EnemyType::SwordmanShield, 500, -221);
    auto* control = enemy->GetComponent<SwordmanShieldControl>();
    field.game->Frame();
    float x = enemy->LocalPosition().x;
    field.RunSeconds(1);
    EXPECT_NEAR(enemy->LocalPosition().x, x - 180, 6);

    auto* shield = enemy->GetComponentInChildren<Shield>();
    ASSERT_NE(shield, nullptr);
    auto* area = shield->GetObject()->GetComponent<eng::Collider2D>();
    ProjectileBase::KnockOff(*area, {-2000, -100});
    EXPECT_FALSE(shield->IsDestroy);
    // A blow that the shield survives leaves the pace as it was.
    EXPECT_FLOAT_EQ(control->MoveSpeed(), -180);
    ProjectileBase::KnockOff(*area, {-2000, -100});
    EXPECT_TRUE(shield->IsDestroy);
    EXPECT_FALSE(area->Enabled());
    EXPECT_FLOAT_EQ(control->MoveSpeed(), -360);
    // It tumbles away from its own holder, clear of the bearer.
    EXPECT_EQ(shield->GetObject()->Parent()->Name(), "ShieldFly");
    EXPECT_EQ(shield->GetObject()->Parent()->Parent(), nullptr);

    x = enemy->LocalPosition().x;
    field.RunSeconds(0.5);
    // At -360 a second, half a second covers the same 180 units that took a whole second before.
    EXPECT_NEAR(enemy->LocalPosition().x, x - 180, 6);
}
