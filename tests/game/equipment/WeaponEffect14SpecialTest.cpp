#include <gtest/gtest.h>

#include "EffectField.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"

TEST(WeaponEffect14Special, TheWaveStrikesEachEnemyBehindOnceAndPoisonsIt) {
    EffectField field;
    RoleBase* first = field.Body(0);
    RoleBase* behind = field.Body(150);
    RoleBase* wounded = field.Body(300);
    wounded->SetHp(40);
    field.player->SetWeapon(14);
    field.player->MakeHeadShot();
    field.Throw(14, -200, kTorsoY);
    field.Run(0.6);
    EXPECT_EQ(field.Count("WeaponEffect14Wave"), 1);
    // The spear's 80 on the torso, then the wave's 50 from where it struck.
    EXPECT_TRUE(first->IsDead);
    EXPECT_EQ(behind->Hp(), 100 - 50);
    EXPECT_EQ(EffectField::CountIn(behind->GetObject(), "WeaponEffect2Poison"), 1);
    EXPECT_TRUE(wounded->IsDead);
    EXPECT_EQ(DataManager::Instance().EnemyCountDefeat(), 2);
    field.Run(5);
    EXPECT_EQ(field.Count("WeaponEffect14Wave"), 0);
    // The poison ran its course: 50 more.
    EXPECT_TRUE(behind->IsDead);
    EXPECT_EQ(DataManager::Instance().EnemyCountDefeat(), 3);
    EXPECT_EQ(field.deaths.size(), 3u);
}
