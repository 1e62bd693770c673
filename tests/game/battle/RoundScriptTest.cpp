// Whole rounds through the executable, driven by the scripts in tests/scripts.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

using nlohmann::json;

namespace {

// Runs one script through the executable with its own temporary save and returns the state dumps
// in order. With nothing in `saved` no store is written beforehand, so the game starts as for a
// new player.
std::vector<json> Play(const std::string& script, const std::vector<std::pair<std::string, int>>& saved = {}) {
    TempFolder folder("bk-round");
    const auto save = folder.Path() / "save.db";
    if (!saved.empty()) {
        // The store lives in this block alone, so it is closed before the executable opens the
        // same save.
        eng::KeyValueStore store;
        EXPECT_TRUE(store.Open(save));
        for (auto& [key, value] : saved) store.SetInt(key, value);
    }
    GameRun run = RunScript(script, save);
    EXPECT_EQ(run.code, 0) << script;
    return run.dumps;
}

int Percent(const json& dump) {
    // Stays -1 when the text doesn't start with a number; "37% COMPLETED" gives 37.
    int n = -1;
    std::sscanf(dump["panels"]["progressText"].get<std::string>().c_str(), "%d%%", &n);
    return n;
}

// What moves with game time: nothing of it may change while the game is paused.
json Moving(const json& dump) {
    // The braces make a JSON array, so comparing two results compares the parts in order. The
    // frame number is left out because it runs on during a pause.
    return {dump["enemies"], dump["projectiles"], dump["player"], dump["gold"], dump["goldShown"], dump["round"]};
}

}  // namespace

TEST(RoundScript, AFreshPlayerWinsLevelOneByThreeThrowsAndNoBossComes) {
    const auto d = Play("scripts/level_one_win.txt");
    // Stops here on a wrong count, since the checks below pick dumps by index.
    ASSERT_EQ(d.size(), 9u);
    EXPECT_EQ(d[0]["scene"], "START");
    EXPECT_EQ(d[0]["level"], 1);
    EXPECT_EQ(d[0]["gold"], 0);
    for (const auto& dump : d)
        for (const auto& enemy : dump["enemies"]) EXPECT_EQ(enemy["kind"], "Archer") << dump["time"];

    EXPECT_EQ(d[1]["scene"], "PLAY");
    EXPECT_EQ(d[1]["round"]["isStart"], true);
    EXPECT_EQ(d[1]["round"]["totalEnemies"], 3);
    EXPECT_EQ(d[2]["enemies"].size(), 1u) << "five seconds on, the second still waits for the first to fall";

    // Should these fail, the throws no longer meet the archers' heads: the dumps say where they stand.
    const int deadAfter[] = {1, 1, 1, 2, 3};
    // Read with deadAfter for dumps 3 to 7: after the first death nobody stands for two dumps,
    // then the second archer does. When two are dead the third already stands, and at the end the
    // field is empty.
    const size_t standing[] = {0, 0, 1, 1, 0};
    for (int k = 0; k < 5; ++k) {
        const json& dump = d[3 + k];
        EXPECT_EQ(dump["round"]["deadEnemies"], deadAfter[k]) << dump["enemies"];
        // Head shots equal deaths throughout, so each archer fell to a hit on the head.
        EXPECT_EQ(dump["kills"]["headShot"], deadAfter[k]) << dump["enemies"];
        EXPECT_EQ(dump["enemies"].size(), standing[k]) << dump["time"];
    }

    const json& won = d[7];
    EXPECT_EQ(won["round"]["isSuccess"], true);
    EXPECT_EQ(won["round"]["isStart"], false);
    // Three archers bring 0.25 each.
    EXPECT_EQ(won["round"]["progress"], 0.75) << "the boss's share stays open on level one";
    EXPECT_EQ(won["level"], 2);
    EXPECT_EQ(won["panels"]["success"], true);
    EXPECT_EQ(won["panels"]["successButtons"], true);
    EXPECT_EQ(won["panels"]["pauseButton"], false);
    EXPECT_EQ(won["player"]["dead"], false);
    EXPECT_GT(won["gold"].get<int>(), 0);

    EXPECT_TRUE(d[8]["enemies"].empty()) << "no boss on level one";
    EXPECT_EQ(d[8]["round"]["deadEnemies"], 3);
    EXPECT_EQ(d[8]["level"], 2);
}

TEST(RoundScript, TheFailPanelComesAboutOneAndAHalfSecondsOfRealTimeAfterTheDeathAndCountsUp) {
    const auto d = Play("scripts/player_falls.txt");
    ASSERT_GT(d.size(), 20u);
    // Indices of the first dump with the player dead and the first with the fail panel; either
    // equals d.size() if there is none, which the asserts catch before it is used.
    size_t dead = 0, panel = 0;
    while (dead < d.size() && !d[dead]["player"]["dead"].get<bool>()) ++dead;
    ASSERT_LT(dead, d.size()) << "the player never died";
    ASSERT_GT(dead, 1u);
    // The moment of death is known only as closely as the dumps around it, and the delay measured
    // below rests on it.
    ASSERT_LE(d[dead]["time"].get<double>() - d[dead - 1]["time"].get<double>(), 0.051)
        << "the death came outside the close dumps, at " << d[dead]["time"];
    while (panel < d.size() && !d[panel]["panels"]["fail"].get<bool>()) ++panel;
    ASSERT_LT(panel, d.size()) << "no fail panel";

    const json& death = d[dead];
    EXPECT_FLOAT_EQ(death["timeScale"].get<float>(), 0.7f) << "slow motion";
    EXPECT_EQ(death["round"]["isStart"], false);
    EXPECT_EQ(death["panels"]["pauseButton"], false);
    // Cut to a whole number, as the panel's text is expected to show it: 0.25 becomes 25.
    const int done = static_cast<int>(death["round"]["progress"].get<double>() * 100);
    EXPECT_GE(done, 25) << "the first archer fell to the throw";
    const std::string doneText = std::to_string(done) + "% COMPLETED";
    // 1 s of game time at 0.7; dumps 0.05 s apart bound when each came.
    const double t0 = d[panel]["time"].get<double>();
    // One second at a scale of 0.7 lasts 1 / 0.7 = 1.43 s of real time.
    EXPECT_NEAR(t0 - death["time"].get<double>(), 1.43, 0.07);
    EXPECT_EQ(d[panel]["timeScale"], 1);

    const json& first = d[panel]["panels"];
    EXPECT_LT(Percent(d[panel]), 5) << first["progressText"];
    EXPECT_EQ(first["continue"], true);
    EXPECT_EQ(first["continueCount"], "9");
    EXPECT_GT(first["continueRing"].get<double>(), 0.99);
    EXPECT_EQ(first["restart"], false);
    EXPECT_EQ(first["restartTip"], "TAP TO RESTART");

    // Set once a dump shows a share strictly between 0 and the final one, which a jump straight to
    // the end would not give.
    bool between = false;
    // Starts one past the panel's first dump because each round compares with the dump before it.
    for (size_t i = panel + 1; i < d.size(); ++i) {
        const json& p = d[i]["panels"];
        const double since = d[i]["time"].get<double>() - t0;
        ASSERT_EQ(p["fail"], true) << since;
        EXPECT_GE(Percent(d[i]), Percent(d[i - 1])) << since;
        between = between || (Percent(d[i]) > 0 && Percent(d[i]) < done);
        // The count and the restart button are due at two seconds. Dumps between 1.9 and 2.1 are
        // left unchecked, as they may fall on either side; 8.9 and 9.1 do the same for the nine
        // seconds of the ring.
        if (since > 2.1) { EXPECT_EQ(p["progressText"], doneText) << since; }
        if (since < 1.9) { EXPECT_EQ(p["restart"], false) << since; }
        if (since > 2.1) { EXPECT_EQ(p["restart"], true) << since; }
        if (since < 8.9) {
            EXPECT_EQ(p["continue"], true) << since;
            EXPECT_LT(p["continueRing"].get<double>(), d[i - 1]["panels"]["continueRing"].get<double>()) << since;
            // The ring empties evenly over nine seconds: after 4.5 s it stands at one half.
            EXPECT_NEAR(p["continueRing"].get<double>(), 1 - since / 9, 0.02) << since;
            EXPECT_EQ(p["restartBig"], false) << since;
        }
        if (since > 9.1) {
            EXPECT_EQ(p["continue"], false) << since;
            EXPECT_EQ(p["restartBig"], true) << since;
        }
    }
    EXPECT_TRUE(between) << "the share counts up rather than jumps";
    // Makes sure the run lasted beyond the nine seconds, so that the checks after the ring's end
    // were reached.
    EXPECT_GT(d.back()["time"].get<double>() - t0, 9.5);
    // The killing arrow throws the body back, but the panel dims it lying on the screen.
    EXPECT_GT(d.back()["player"]["leftmostPartX"].get<double>(), -960);
}

TEST(RoundScript, PauseHoldsEnemiesProjectilesAndCountsUntilResumed) {
    const auto d = Play("scripts/pause_and_resume.txt");
    ASSERT_EQ(d.size(), 17u);
    // The script pauses twice: dumps 0 and 1 lie in the first pause, 14 and 15 in the second.
    for (int at : {0, 1, 14, 15}) {
        EXPECT_EQ(d[at]["timeScale"], 0) << at;
        EXPECT_EQ(d[at]["panels"]["pause"], true) << at;
    }
    // A spear and an arrow in the air, and the archer drawing: none of it moves for a second.
    ASSERT_EQ(d[0]["projectiles"].size(), 2u);
    for (const auto& p : d[0]["projectiles"]) EXPECT_EQ(p["flying"], true);
    EXPECT_EQ(Moving(d[0]), Moving(d[1]));
    // Without this, two dumps of the same frame would pass the comparison above.
    EXPECT_GT(d[1]["frame"].get<int>(), d[0]["frame"].get<int>() + 50) << "frames run on while paused";

    EXPECT_EQ(d[2]["timeScale"], 1);
    EXPECT_EQ(d[2]["panels"]["pause"], false);
    EXPECT_NE(d[2]["projectiles"], d[1]["projectiles"]) << "resumed, they fly on";
    EXPECT_EQ(d[13]["kills"]["headShot"], 1) << "and the spear finds the head it was thrown at";

    // Paused again while the gold for that kill counts up: the count holds where it was.
    EXPECT_EQ(Moving(d[14]), Moving(d[15]));
    // The shown gold is still short of the real sum, so the equal dumps above mean a count held
    // midway and not one already finished.
    EXPECT_LT(d[15]["goldShown"].get<int>(), d[15]["gold"].get<int>());
    EXPECT_EQ(d[16]["timeScale"], 1);
    EXPECT_EQ(d[16]["goldShown"], d[16]["gold"]);
}

TEST(RoundScript, RestartOnAGoldLevelPlaysTheNextLevel) {
    // The save starts at level 6, whose first enemy is a SwordmanGold; the restart then moves on
    // to level 7 instead of repeating it.
    const auto d = Play("scripts/saved/gold_level_restart.txt", {{"Level", 6}});
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0]["level"], 6);
    EXPECT_EQ(d[1]["level"], 6);
    ASSERT_FALSE(d[1]["enemies"].empty());
    EXPECT_EQ(d[1]["enemies"][0]["kind"], "SwordmanGold");
    for (int at : {2, 3}) {
        EXPECT_EQ(d[at]["level"], 7) << at;
        EXPECT_EQ(d[at]["round"]["isStart"], true) << at;
        EXPECT_EQ(d[at]["timeScale"], 1) << at;
        EXPECT_EQ(d[at]["panels"]["pause"], false) << at;
        // Passes on a dump with no enemies yet, which is why the last line asks for some in dump
        // 3.
        for (const auto& enemy : d[at]["enemies"]) EXPECT_NE(enemy["kind"], "SwordmanGold") << at;
    }
    EXPECT_FALSE(d[3]["enemies"].empty()) << "level seven's enemies come";
}
