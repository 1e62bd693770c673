#include "game/autoplay/AutoplayTally.h"

#include <gtest/gtest.h>

// A revive goes on with the same try; a level counts as lost only while it was never won.
TEST(AutoplayTally, CountsTriesWinsAndLossesPerLevel) {
    AutoplayTally tally;
    tally.OnRoundStarted(1, true);
    tally.OnThrew();
    tally.OnHit(true);
    tally.OnKill(true);
    tally.OnGold(5);
    tally.OnRoundWon();
    tally.OnRoundStarted(2, true);
    tally.OnThrew();
    tally.OnThrew();
    tally.OnHit(false);
    tally.OnRoundLost();
    tally.OnRoundStarted(2, false);  // continued with the video
    tally.OnGold(-30);               // spent: no earning
    tally.OnRoundLost();
    tally.OnRoundStarted(2, true);
    tally.OnRoundWon();
    tally.OnRoundStarted(3, true);
    tally.OnRoundLost();
    tally.OnRoundStarted(3, true);

    const nlohmann::json j = tally.ToJson(42);
    const nlohmann::json& run = j["autoplay"];
    EXPECT_EQ(run["levelsWon"], 2);
    EXPECT_EQ(run["levelsLost"], 1);
    EXPECT_EQ(run["deaths"], 3);
    EXPECT_EQ(run["throws"], 3);
    EXPECT_EQ(run["hits"], 2);
    EXPECT_EQ(run["headShots"], 1);
    EXPECT_EQ(run["gold"], 5);
    EXPECT_EQ(run["seconds"], 42.0);
    EXPECT_EQ(run["lastLevel"], 3);
    ASSERT_EQ(j["levels"].size(), 3u);
    const nlohmann::json& second = j["levels"][1];
    EXPECT_EQ(second["level"], 2);
    EXPECT_EQ(second["tries"], 2);
    EXPECT_EQ(second["deaths"], 2);
    EXPECT_EQ(second["won"], true);
    EXPECT_EQ(j["levels"][2]["tries"], 2);
    EXPECT_EQ(j["levels"][2]["won"], false);
}

// Gold and throws before the first round (a gift on the menu) belong to no level; a stuck
// menu still shows in the run's count.
TEST(AutoplayTally, NothingBeforeTheFirstRoundGoesToALevel) {
    AutoplayTally tally;
    tally.OnGold(100);
    tally.OnThrew();
    tally.CountStuck();
    const nlohmann::json j = tally.ToJson(1);
    EXPECT_TRUE(j["levels"].empty());
    EXPECT_EQ(j["autoplay"]["gold"], 0);
    EXPECT_EQ(j["autoplay"]["stuck"], 1);
}

// Every counted event shows the game moving on, except a throw: throwing at nothing is no progress.
TEST(AutoplayTally, ProgressMovesWithTheGameNotWithThrows) {
    AutoplayTally tally;
    tally.OnRoundStarted(1, true);
    const int started = tally.Progress();
    tally.OnThrew();
    tally.OnGold(5);
    EXPECT_EQ(tally.Progress(), started);
    tally.OnHit(false);
    EXPECT_GT(tally.Progress(), started);
}
