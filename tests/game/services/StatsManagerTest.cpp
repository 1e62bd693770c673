/*
 * Runs a started game on a clock the test moves by hand and counts the heartbeat lines in the
 * event file in the world's folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "GameTestSupport.h"
#include "game/services/StatsManager.h"

namespace {

int OnlineTimeLines(const GameWorld& world) {
    std::ifstream in(world.Dir() / "attribution_events.jsonl");
    int count = 0;
    // The comparison adds 0 or 1, so a line counts once; a file that cannot be opened gives 0.
    for (std::string line; std::getline(in, line);) count += line.find("\"OnlineTime\"") != std::string::npos;
    return count;
}

}  // namespace

TEST(StatsManager, HeartbeatStartsAtInitAndFollowsAMinuteLater) {
    GameWorld world;
    std::int64_t now = 100 * StatsManager::_AMinute;  // long after the clock's zero
    StatsManager::Instance().Now = [&now] { return now; };
    StartedGame game(world);
    game.Frame();  // still loading: the heartbeat has not started
    EXPECT_EQ(OnlineTimeLines(world), 0);
    ASSERT_TRUE(game.RunUntilLoaded());  // the start sequence calls Init
    // One unit short of the minute pins the boundary; the second frame at the full minute must add
    // nothing.
    now += StatsManager::_AMinute - 1;
    game.Frame();
    EXPECT_EQ(OnlineTimeLines(world), 0);
    now += 1;
    game.Frame();
    game.Frame();
    EXPECT_EQ(OnlineTimeLines(world), 1);
}
