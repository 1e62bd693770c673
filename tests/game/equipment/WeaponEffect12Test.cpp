/*
 * Tests the delayed lightning of weapon 12. A throw first does its ordinary spear damage and a
 * later bolt strikes the bodies around, so the tests stop the field between the two and check each
 * half on its own. Two tests build their scene in an EffectField; the last plays a script and
 * reads the state dumps it leaves.
 */
#include <gtest/gtest.h>

#include "EffectField.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffect12.h"

TEST(WeaponEffect12, ALightningKillOfThreePaysEachOnceAndSparesTheThrower) {
    EffectField field;
    auto& data = DataManager::Instance();
    RoleBase* thrower = field.Body(-60, R"("IsPlayer": true)");
    RoleBase* enemies[] = {field.Body(0), field.Body(60), field.Body(120)};
    const int gold = data.Gold();
    WeaponSpear* spear = field.Throw(12, -200, kTorsoY, 0, thrower);
    // Stops after the hit but before the bolt: the first enemy is at 24 and still alive, so the
    // deaths below are the bolt's work.
    field.Run(0.2);
    EXPECT_EQ(enemies[0]->Hp(), 100 - 76);  // the spear's own torso hit
    EXPECT_FALSE(enemies[0]->IsDead);
    field.Run(0.3);  // the bolt comes 0.3 s after the strike

    EXPECT_EQ(field.Count("WeaponEffect12Lightning"), 1);
    for (RoleBase* enemy : enemies) EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(thrower->Hp(), 100);
    EXPECT_FALSE(thrower->IsDead);
    EXPECT_EQ(field.deaths.size(), 3u);
    EXPECT_EQ(data.EnemyCountDefeat(), 3);
    EXPECT_EQ(data.Gold(), gold + 3 * 2);

    // A second bolt on the same corpses pays nothing more.
    auto* effect = spear->GetComponent<WeaponEffect12>();
    // Strike is called directly, so a bolt lands on bodies already dead without a second throw.
    effect->Strike(enemies[1]->GetObject()->Position());
    EXPECT_EQ(field.deaths.size(), 3u);
    EXPECT_EQ(data.EnemyCountDefeat(), 3);
    EXPECT_EQ(data.Gold(), gold + 3 * 2);
}

TEST(WeaponEffect12, NoBoltWhenTheSpearIsGoneBeforeItComes) {
    EffectField field;
    RoleBase* enemy = field.Body(0);
    WeaponSpear* spear = field.Throw(12, -200, kTorsoY);
    field.Run(0.15);
    ASSERT_EQ(enemy->Hp(), 100 - 76);
    // The hit has landed and the bolt is still pending, so removing the spear here must cancel it.
    field.world.Scene().Destroy(spear->GetObject());
    field.Run(0.5);
    EXPECT_EQ(enemy->Hp(), 100 - 76);
    EXPECT_EQ(field.Count("WeaponEffect12Lightning"), 0);
}

TEST(WeaponEffect12, OnThePracticeGroundTheBoltFinishesTheArcher) {
    TempFolder folder("bk-bolt");
    const GameRun run = RunScript("scripts/duel_weapon_lightning.txt", folder.Path() / "save.db");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    ASSERT_EQ(run.dumps[1]["enemies"].size(), 1u);
    EXPECT_EQ(run.dumps[1]["enemies"][0]["hp"], 100 - 76);  // the spear alone
    const auto& after = run.dumps[2];
    EXPECT_TRUE(after["enemies"].empty()) << after.dump();
    EXPECT_EQ(after["kills"]["defeat"], 1);
    EXPECT_EQ(after["gold"], 2);
}
