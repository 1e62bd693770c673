// A seeded run through the executable is the same whatever the player switched on or off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>


#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

struct RunResult {
    int exitCode = -1;
    std::vector<nlohmann::json> dumps;
};

// Plays the battle script with seed 7 on a save that holds `saved` before the start.
RunResult PlaySeeded(const std::vector<std::pair<std::string, int>>& saved, const std::string& mode = "--headless") {
    TempFolder folder("bk-seeded");
    const auto save = folder.Path() / "save.db";
    {
        // The store's life ends with this block, before the executable is started on the same
        // file.
        eng::KeyValueStore store;
        EXPECT_TRUE(store.Open(save));
        for (auto& [key, value] : saved) store.SetInt(key, value);
    }
    GameRun game = RunGame(mode + " --seed 7 --save " + save.string() + " --script scripts/enter_battle.txt");
    RunResult run;
    run.exitCode = game.code;
    run.dumps = std::move(game.dumps);
    return run;
}

// A failed ASSERT leaves only this function, so the calling test still goes on to its next
// comparison. `what` tells the two apart in the output.
void ExpectSameRun(const RunResult& a, const RunResult& b, const std::string& what) {
    ASSERT_EQ(a.exitCode, 0) << what;
    ASSERT_EQ(b.exitCode, 0) << what;
    ASSERT_EQ(a.dumps.size(), 3u) << what;  // the script dumps three times
    ASSERT_EQ(a.dumps.size(), b.dumps.size()) << what;
    for (std::size_t i = 0; i < a.dumps.size(); ++i) {
        // Equal dumps say little about the random numbers drawn unless the dumps hold this key, so
        // its presence is checked first.
        EXPECT_TRUE(a.dumps[i].contains("gameplayRandom")) << what;
        EXPECT_EQ(a.dumps[i], b.dumps[i]) << what << ", dump " << i;
    }
}

}  // namespace

TEST(SeededRun, SoundAndBloodSettingsLeaveTheRunAsItWas) {
    // The other two runs each differ from this one in a single setting, so a mismatch points
    // straight at the setting that disturbed the run.
    const RunResult on = PlaySeeded({{"IsPlaySound", 1}, {"EnemyHitIsShowBlood", 1}});
    const RunResult soundOff = PlaySeeded({{"IsPlaySound", 0}, {"EnemyHitIsShowBlood", 1}});
    const RunResult bloodOff = PlaySeeded({{"IsPlaySound", 1}, {"EnemyHitIsShowBlood", 0}});
    ExpectSameRun(on, soundOff, "sound off");
    ExpectSameRun(on, bloodOff, "blood off");
}

TEST(SeededRun, OffscreenDrawingLeavesTheRunAsItWas) {
    // The empty list writes no settings to either save, which leaves the drawing mode as the one
    // difference.
    ExpectSameRun(PlaySeeded({}), PlaySeeded({}, "--offscreen"), "offscreen");
}
