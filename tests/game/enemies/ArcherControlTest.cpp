#include "game/enemies/ArcherControl.h"

#include <gtest/gtest.h>

#include "battle/DuelRun.h"
#include "battle/ProjectileField.h"
#include "engine/anim/Animator.h"
#include "game/battle/EnemyFactory.h"

// The practice ground keeps its enemies as still targets unless asked to let them fight.
TEST(ArcherControl, OnThePracticeGroundEnemiesHoldFireUnlessTheyFight) {
    const DuelRun still = RunDuel("--enemies Archer,Caster", 6);
    ASSERT_EQ(still.code, 0);
    EXPECT_EQ(still.dump["player"]["hp"], 300);

    const DuelRun fight = RunDuel("--enemies Archer --fight", 12);
    ASSERT_EQ(fight.code, 0);
    EXPECT_LT(fight.dump["player"]["hp"].get<int>(), 300) << fight.dump.dump();
    ASSERT_EQ(fight.dump["enemies"].size(), 1u);
    EXPECT_EQ(fight.dump["enemies"][0]["hp"], 100);
}


// Bowmen and throwers alike jump for joy when the player loses, from whatever they were doing.
TEST(ArcherControl, EnemiesCheerWhenThePlayerLoses) {
    ProjectileField field;
    for (EnemyType kind : {EnemyType::Archer, EnemyType::Caster}) {
        eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, kind);
        field.game.RunSeconds(2.5);  // the archer is drawing by now, its animator off
        enemy->GetComponent<RoleControlBase>()->GameFailAction();
        field.game.RunSeconds(0.3);
        EXPECT_TRUE(enemy->GetComponent<eng::Animator>()->IsInState("Success")) << static_cast<int>(kind);
    }
}
