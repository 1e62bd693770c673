#include "game/autoplay/AutoplayBot.h"

#include <gtest/gtest.h>

#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The summary line of a headless autoplay run over a fresh save.
nlohmann::json Autoplay(double seconds, int seed) {
    TempFolder folder("bk-autoplay");
    GameRun run = RunGame("--headless --autoplay --seconds " + std::to_string(seconds) + " --seed " +
                          std::to_string(seed) + " --save " + (folder.Path() / "save.db").string());
    EXPECT_EQ(run.code, 0);
    if (run.dumps.empty()) return {};
    return run.dumps.back();
}

}  // namespace

TEST(AutoplayBot, PlaysTheGameTheSameWayTwiceWithOneSeed) {
    const nlohmann::json first = Autoplay(120, 1);
    const nlohmann::json second = Autoplay(120, 1);
    ASSERT_TRUE(first.contains("autoplay")) << first.dump();
    EXPECT_EQ(first, second);
    const nlohmann::json& run = first["autoplay"];
    EXPECT_GE(run["levelsWon"].get<int>(), 1) << run.dump();
    EXPECT_EQ(run["stuck"], 0) << run.dump();
    EXPECT_GT(run["throws"].get<int>(), 0);
    for (const auto& level : first["levels"]) {
        EXPECT_LE(level["headShots"].get<int>(), level["hits"].get<int>()) << level.dump();
        EXPECT_GE(level["tries"].get<int>(), 1) << level.dump();
    }
}
