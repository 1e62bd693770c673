/*
 * Times the vampire's drain on the player: 20 points at a time, first after a 3 second wait and
 * then every two seconds, all returned when the vampire dies. A hit holds the drain up, and one
 * that empties the player ends the round. The Vampire struct sets up the fight, and its DrainsTo
 * runs the field until the total drained reaches a given amount or the time is up.
 */
#include "game/enemies/VampireControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/RoleBase.h"

namespace {

struct Vampire {
    // Members are initialised in the order they are declared: the field must come first because
    // obj is spawned from it, and control and role are looked up on obj.
    MeleeField field;
    eng::Object* obj = field.Enemy(EnemyType::Vampire, 400, 100);
    VampireControl* control = obj->GetComponent<VampireControl>();
    RoleBase* role = obj->GetComponent<RoleBase>();

    // BloodSuck is a running total, so 40 means that the second drain has happened, not that a
    // single one took 40. The result is false when the time runs out first.
    bool DrainsTo(int drained, double seconds) {
        return field.RunUntil([&] { return control->BloodSuck() >= drained; }, seconds);
    }
};

}  // namespace

TEST(VampireControl, ThreeDrainsOf20TwoSecondsApartAllComeBackWhenItDies) {
    Vampire v;
    EXPECT_FALSE(v.DrainsTo(20, 3.0)) << "it waits 3 s before it drinks";
    ASSERT_TRUE(v.DrainsTo(20, 1.0));
    EXPECT_EQ(v.field.PlayerHp(), 280);
    // Nothing within 1.9 seconds and then a drain within another 0.2 puts the gap between 1.9 and
    // 2.1 seconds.
    EXPECT_FALSE(v.DrainsTo(40, 1.9));
    ASSERT_TRUE(v.DrainsTo(40, 0.2));
    ASSERT_TRUE(v.DrainsTo(60, 2.1));
    EXPECT_EQ(v.field.PlayerHp(), 240);
    EXPECT_EQ(v.control->SuckBloodTransList().size(), 3u) << "a drop for each drain";

    v.role->Hit(100, true, false, false, false);
    v.role->SetStatus(true);
    // The three drains of 20 come back together: 240 + 60 = 300.
    EXPECT_EQ(v.field.PlayerHp(), 300);
    EXPECT_TRUE(v.control->SuckBloodTransList().empty());
    v.field.RunSeconds(3);
    EXPECT_EQ(v.field.PlayerHp(), 300) << "no drain after death";
}

TEST(VampireControl, AHitPausesTheDrainForASecondAndItResumesAtOnce) {
    Vampire v;
    ASSERT_TRUE(v.DrainsTo(20, 4));
    v.field.RunSeconds(1.5);
    v.role->Hit(10, true, true, false, false);
    EXPECT_FALSE(v.control->IsSucking());
    // Unhit, the next drain would come in half a second; after the hit it waits the second's
    // pause and the cast, and then comes at once.
    EXPECT_FALSE(v.DrainsTo(40, 1.2));
    // Together the two waits place the drain between 1.2 and 1.6 seconds after the hit.
    EXPECT_TRUE(v.DrainsTo(40, 0.4));
}

TEST(VampireControl, ADrainThatEmptiesThePlayerLosesTheRound) {
    Vampire v;
    // This leaves the player 10 of 300, less than one drain. The drain still counts as a full 20
    // in BloodSuck.
    v.field.player->CasterRole->Hit(290, false, false, false, false);
    ASSERT_TRUE(v.DrainsTo(20, 4));
    EXPECT_TRUE(v.field.player->CasterRole->IsDead);
    EXPECT_FALSE(GameControl::Instance->IsStart);
    v.field.RunSeconds(3);
    EXPECT_EQ(v.control->BloodSuck(), 20) << "nothing more from a dead player";
}
