#include <gtest/gtest.h>

#include "EffectField.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

TEST(WeaponEffect13, TheChargedThrowIsABeamThroughEveryEnemyInLine) {
    EffectField field;
    RoleBase* enemies[] = {field.Body(0), field.Body(300), field.Body(600)};
    field.player->SetWeapon(13);
    field.player->MakeHeadShot();
    WeaponSpear* spear = field.Throw(13, -400, kTorsoY);
    EXPECT_TRUE(spear->IsThrough());
    EXPECT_FALSE(spear->GetObject()->Child(0)->ActiveSelf());  // no spear to see, only the beam
    EXPECT_EQ(field.Count("WeaponSpecial13"), 1);
    field.Run(0.3);
    for (RoleBase* enemy : enemies) EXPECT_EQ(enemy->Hp(), 100 - 80) << "struck once on the torso";
    field.Run(1.6);
    EXPECT_EQ(field.Count("WeaponSpecial13"), 0);  // the beam has faded away
}
