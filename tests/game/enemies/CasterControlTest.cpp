#include "game/enemies/CasterControl.h"

#include <gtest/gtest.h>

#include "battle/DuelRun.h"

// Each thrower alone, so that nobody stands in its way: its solved throws reach the player.
TEST(CasterControl, EveryThrowerReachesThePlayer) {
    for (const char* kind : {"Caster", "Grenader", "Headless", "Axeman", "Fisherman", "Paraboy"}) {
        const DuelRun run = RunDuel(std::string("--fight --enemies ") + kind, 20);
        ASSERT_EQ(run.code, 0) << kind;
        EXPECT_LT(run.dump["player"]["hp"].get<int>(), 300) << kind << ": " << run.dump.dump();
    }
}
