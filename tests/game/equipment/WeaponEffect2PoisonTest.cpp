/*
 * Tests the poison that a weapon 2 hit leaves on the struck body: five ticks of 10, a second
 * apart, on top of the spear's own damage. The tests differ in what happens meanwhile: the body
 * survives, dies of the ticks, dies of another blow, or the battle ends. Time is stepped by hand
 * to stop between ticks, and a last test plays the same weapon from a script.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "EffectField.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "game/battle/GameControl.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"

namespace {

// Counts the numbers showing -10 at this moment, not the ticks so far, since a number disappears
// after a while.
int Ticks(EffectField& field) {
    auto n = field.Numbers();
    return static_cast<int>(std::count(n.begin(), n.end(), "-10"));
}

}  // namespace

TEST(WeaponEffect2Poison, FiveTicksOfTenThenThePoisonIsGone) {
    EffectField field;
    // The altered ratio halves the torso hit from 52 to 26, so the body has 74 left and outlives
    // the 50 of poison.
    RoleBase* enemy = field.Body(0, R"("HurtRatio": [4, 1, 1])");
    field.Throw(2, -200, kTorsoY);
    field.Run(0.2);
    EXPECT_EQ(enemy->Hp(), 100 - 26);
    EXPECT_EQ(EffectField::CountIn(enemy->GetObject(), "WeaponEffect2Poison"), 1) << "it clings to the struck part";
    field.Run(2.0);
    EXPECT_EQ(enemy->Hp(), 100 - 26 - 20);
    field.Run(4.0);
    EXPECT_EQ(enemy->Hp(), 100 - 26 - 50);
    EXPECT_FALSE(enemy->IsDead);
    EXPECT_EQ(EffectField::CountIn(enemy->GetObject(), "WeaponEffect2Poison"), 0);
}

TEST(WeaponEffect2Poison, AKillByPoisonCountsAsTheThrowersKill) {
    EffectField field;
    auto& data = DataManager::Instance();
    RoleBase* enemy = field.Body(0);
    const int gold = data.Gold();
    // The hit leaves 48, so four ticks bring the body to 8 and the fifth kills it.
    field.Throw(2, -200, kTorsoY);  // 52 on the torso, then 10 a second
    field.Run(5.5);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(field.deaths.size(), 1u);
    EXPECT_EQ(data.EnemyCountDefeat(), 1);
    EXPECT_EQ(data.Gold(), gold + 2);
}

TEST(WeaponEffect2Poison, ABodyKilledByAnotherBlowTakesNoMoreTicks) {
    EffectField field;
    RoleBase* enemy = field.Body(0);
    field.Throw(2, -200, kTorsoY);
    field.Run(1.2);
    ASSERT_EQ(Ticks(field), 1);
    enemy->Hit(1000, true, false, false, false);
    enemy->SetStatus(true);
    // A tick's number shows for 1.1 s: any tick after the death would still be on screen.
    for (int s = 0; s < 4; ++s) {
        // A step longer than 1.1 s lets the tick counted before the death fade, and with ticks a
        // second apart one would still fall in the last 1.1 s of the step.
        field.Run(1.5);
        EXPECT_EQ(Ticks(field), 0) << "second " << s;
    }
}

TEST(WeaponEffect2Poison, APoisonAfterTheBattleHarmsNobodyAndStillRunsOut) {
    EffectField field;
    RoleBase* enemy = field.Body(0);
    field.Throw(2, -200, kTorsoY);
    field.Run(0.2);
    const int hp = enemy->Hp();
    GameControl::Instance->IsStart = false;
    field.Run(5.5);
    EXPECT_EQ(enemy->Hp(), hp);
    EXPECT_EQ(EffectField::CountIn(enemy->GetObject(), "WeaponEffect2Poison"), 0);
}

TEST(WeaponEffect2Poison, OnThePracticeGroundTheArcherFallsToThePoison) {
    TempFolder folder("bk-poison");
    const GameRun run = RunScript("scripts/duel_weapon_poison.txt", folder.Path() / "save.db");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["player"]["weapon"], 2);
    EXPECT_EQ(run.dumps[0]["enemies"][0]["hp"], 100);
    ASSERT_EQ(run.dumps[1]["enemies"].size(), 1u);
    EXPECT_EQ(run.dumps[1]["enemies"][0]["hp"], 100 - 52);  // the torso hit alone
    const auto& after = run.dumps[2];
    EXPECT_TRUE(after["enemies"].empty()) << after.dump();
    EXPECT_EQ(after["kills"]["defeat"], 1);
    EXPECT_EQ(after["kills"]["headShot"], 0);
    EXPECT_EQ(after["gold"], 2);
}
