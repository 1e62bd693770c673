/*
 * Tests the beam that weapon 13 throws once a head shot has charged it. The first test charges the
 * player by hand and checks damage, visibility and the beam's end; the second plays a script in
 * which a head shot in the fight does the charging.
 */
#include <gtest/gtest.h>

#include "EffectField.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

TEST(WeaponEffect13, TheChargedThrowIsABeamThroughEveryEnemyInLine) {
    EffectField field;
    RoleBase* enemies[] = {field.Body(0), field.Body(300), field.Body(600)};
    // The weapon is set first, then the head shot is reported, and both come before the throw that
    // uses the charge.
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

TEST(WeaponEffect13, OnThePracticeGroundAHeadShotArmsTheBeam) {
    TempFolder folder("bk-beam");
    const GameRun run = RunScript("scripts/duel_weapon_beam.txt", folder.Path() / "save.db");
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.dumps.size(), 3u);
    EXPECT_EQ(run.dumps[0]["enemies"].size(), 2u);
    const auto& armed = run.dumps[1];
    ASSERT_EQ(armed["enemies"].size(), 1u) << armed.dump();
    EXPECT_EQ(armed["kills"]["headShot"], 1);
    // The remaining enemy is untouched here, so the 80 it has lost by the next dump comes from the
    // throw after the head shot.
    EXPECT_EQ(armed["enemies"][0]["hp"], 100);
    const auto& after = run.dumps[2];
    ASSERT_EQ(after["enemies"].size(), 1u) << after.dump();
    EXPECT_EQ(after["enemies"][0]["hp"], 100 - 80);
}
