/*
 * Runs the game on a script and compares the two state dumps it leaves, one from before the drag
 * and one from after it.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

TEST(DuelHeadShot, ADragOnThePracticeGroundKillsTheArcherWithAHeadShot) {
    TempFolder folder("bk-headshot");
    const GameRun run = RunScript("scripts/duel_headshot.txt", folder.Path() / "save.db");
    ASSERT_EQ(run.code, 0);
    const auto& dumps = run.dumps;
    ASSERT_EQ(dumps.size(), 2u);

    const auto& before = dumps[0];
    ASSERT_EQ(before["enemies"].size(), 1u);
    EXPECT_EQ(before["enemies"][0]["kind"], "Archer");
    EXPECT_EQ(before["enemies"][0]["hp"], 100);
    EXPECT_EQ(before["kills"]["headShot"], 0);

    const auto& after = dumps[1];
    // A killed enemy leaves the list altogether, and its single death counts in both totals below.
    EXPECT_TRUE(after["enemies"].empty()) << after.dump();
    EXPECT_EQ(after["kills"]["defeat"], 1);
    EXPECT_EQ(after["kills"]["headShot"], 1);
    EXPECT_FALSE(after["player"]["dead"]);
}
