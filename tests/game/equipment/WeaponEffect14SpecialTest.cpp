#include <gtest/gtest.h>

#include "EffectField.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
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

TEST(WeaponEffect14Special, OnThePracticeGroundTheWaveBurnsTheArchersBehind) {
    TempFolder folder("bk-wave");
    const GameRun run = RunScript("scripts/duel_weapon_wave.txt", folder.Path() / "save.db");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["enemies"].size(), 3u);
    // The near one to the head shot, the middle one to the spear and the wave; the far one
    // has taken the wave and a tick of its poison.
    const auto& struck = run.dumps[1];
    ASSERT_EQ(struck["enemies"].size(), 1u) << struck.dump();
    EXPECT_EQ(struck["enemies"][0]["hp"], 100 - 50 - 10);
    const auto& after = run.dumps[2];
    EXPECT_TRUE(after["enemies"].empty()) << after.dump();
    EXPECT_EQ(after["kills"]["defeat"], 3);
    EXPECT_EQ(after["gold"], 5 + 2 + 2);
}
