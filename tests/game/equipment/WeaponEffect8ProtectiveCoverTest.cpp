/*
 * Tests the cover that a weapon 8 throw gives the player, which ends after five seconds or with
 * the first enemy shot it stops.
 */
#include <gtest/gtest.h>

#include "EffectField.h"
#include "engine/scene/Ref.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/CasterRole.h"

TEST(WeaponEffect8ProtectiveCover, TheThrowRaisesACoverThatLastsFiveSeconds) {
    EffectField field;
    ASSERT_FALSE(field.player->IsHasProtectiveCover());
    field.Throw(8, -200, 400);
    EXPECT_TRUE(field.player->IsHasProtectiveCover());
    // 4.8 s is just inside the five seconds, and 0.4 s more makes 5.2, just past them.
    field.Run(4.8);
    EXPECT_TRUE(field.player->IsHasProtectiveCover());
    field.Run(0.4);
    EXPECT_FALSE(field.player->IsHasProtectiveCover());
}

TEST(WeaponEffect8ProtectiveCover, ItSwallowsOneEnemyShotAndEnds) {
    EffectField field;
    field.Throw(8, -200, 400);
    field.Run(0.3);
    RoleBase* archer = field.Body(400);
    RoleBase* body = field.player->CasterRole.Get();
    const eng::Vec3 at = body->GetObject()->Position();
    // An enemy spear flying level at the player's chest from the right.
    eng::Object* t = field.world.Scene().CreateObject("Launch");
    t->SetPosition({at.x + 400, at.y + 40, 0});
    t->SetEulerAngles({0, 0, 180});
    t->SetLocalScale({0.35f, 0.35f, 0.35f});
    // The Ref turns false once the spear object is destroyed, which a raw pointer could not show.
    // Just 0.8 s pass in this test, so the cover cannot have run out by itself.
    eng::Ref<eng::Object> shot = WeaponManager::Instance().CreateSpear(t, 100000, false, archer, -1);
    field.Run(0.5);
    EXPECT_FALSE(shot);
    EXPECT_EQ(body->Hp(), body->MaxHp());
    EXPECT_FALSE(field.player->IsHasProtectiveCover());
}
