#include "game/enemies/ArcherControl.h"

#include <gtest/gtest.h>

#include "battle/DuelRun.h"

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

