#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

// Every boss of a won level leaves a box; the bot opens it, watches the video that doubles it
// (headless videos are always watched to the end) and collects, so each box's one weapon is
// saved as two pieces.
TEST(AutoplayBox, TheBotOpensEachBossBoxAndDoublesItsWeapon) {
    TempFolder folder("bk-autoplay-box");
    const auto save = folder.Path() / "save.db";
    GameRun run = RunGame("--headless --autoplay --seconds 150 --seed 1 --save " + save.string());
    ASSERT_EQ(run.code, 0);
    ASSERT_FALSE(run.dumps.empty());
    const nlohmann::json& summary = run.dumps.back()["autoplay"];
    const int won = summary["levelsWon"];
    ASSERT_GE(won, 2) << summary.dump() << ": no boss level was won";
    EXPECT_EQ(summary["stuck"], 0);

    eng::KeyValueStore store;
    ASSERT_TRUE(store.Open(save));
    const auto weapons = nlohmann::json::parse(store.GetString("WeaponData", "{}"));
    int pieces = 0;  // every piece ever granted: the first makes a weapon owned
    for (const auto& w : weapons["DataList"]) {
        const int count = w["Count"];
        if (w["Id"] == 1) {
            pieces += count;  // the starter was owned from the start
            continue;
        }
        if (count >= 0) pieces += count + 1;
        EXPECT_NE(count, 0) << "weapon " << w["Id"] << " got a single piece: a box went undoubled";
    }
    // Levels 2 to 5 end with a boss; 6 is a gold level, whose boss leaves no box.
    const int boxes = std::min(won, 5) - 1;
    EXPECT_EQ(pieces, 2 * boxes) << weapons.dump();
}
