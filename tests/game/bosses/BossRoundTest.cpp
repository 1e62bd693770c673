// A level-2 round through the executable, from the play button to the boss's fall.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/store/KeyValueStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

using nlohmann::json;

// Points into the dump, which must outlive the result; null means that no boss is on the field.
// Indexing a const json does not add a missing key, so the dump has to hold "enemies", and each
// enemy "boss".
const json* Boss(const json& dump) {
    for (const json& enemy : dump["enemies"])
        if (enemy["boss"]) return &enemy;
    return nullptr;
}

int Kills(const json& dump) { return dump["kills"]["defeat"]; }

}  // namespace

TEST(BossRound, TheLevelTwoBossComesASecondAfterTheWavesAndItsBoxWinsTheLevel) {
    TempFolder folder("bk-boss");
    const auto save = folder.Path() / "save.db";
    {
        // The block ends the store's life before the game, a program of its own, opens the same
        // file.
        eng::KeyValueStore store;
        ASSERT_TRUE(store.Open(save));
        store.SetInt("Level", 2);
        store.SetInt("GuideAttack", 1);
    }
    GameRun run = RunGame("--headless --seed 7 --save " + save.string() + " --script scripts/level_two/boss_round.txt");
    ASSERT_EQ(run.code, 0);
    const std::vector<json>& dumps = run.dumps;
    ASSERT_GE(dumps.size(), 5u);

    const json& first = dumps.front();
    EXPECT_EQ(first["level"], 2);
    ASSERT_EQ(first["enemies"].size(), 1u);
    EXPECT_FALSE(first["enemies"][0]["boss"]);
    EXPECT_FALSE(first["bossBar"]["shown"]);

    // The third regular death, and the boss's first frame on the field.
    double lastDeath = -1, bossCame = -1;
    std::size_t entered = 0;
    for (std::size_t i = 1; i < dumps.size(); ++i) {
        // Keeps the first dump that shows three kills, the whole count of regular enemies on level
        // 2. The search ends at the boss's first dump, so a third kill seen only after that leaves
        // lastDeath at -1 and fails below.
        if (lastDeath < 0 && Kills(dumps[i]) == 3) lastDeath = dumps[i]["time"];
        if (Boss(dumps[i])) {
            bossCame = dumps[i]["time"];
            entered = i;
            break;
        }
    }
    ASSERT_GT(lastDeath, 0) << "the waves were not cleared";
    ASSERT_GT(bossCame, 0) << "no boss came";
    // Dumps are 0.1 s apart: each time is known to within one step.
    EXPECT_NEAR(bossCame - lastDeath, 1.0, 0.1 + 1e-6);

    const json& arrival = dumps[entered];
    EXPECT_EQ((*Boss(arrival))["hp"], 300) << "the first row of the boss table";
    EXPECT_EQ((*Boss(arrival))["kind"], "Archer");
    EXPECT_TRUE(arrival["bossBar"]["shown"]);
    EXPECT_EQ(arrival["bossBar"]["name"], "Hood Captain");
    EXPECT_FLOAT_EQ(arrival["bossBar"]["fill"].get<float>(), 1.0f);

    // The first throw at it: the bar follows its hit points.
    const json& hit = dumps[dumps.size() - 4];
    // The dumps from here on are counted back from the end, which ties them to the order of the
    // script's last dumps. One more dump at its end would shift these checks.
    ASSERT_NE(Boss(hit), nullptr);
    const int hp = (*Boss(hit))["hp"];
    EXPECT_LT(hp, 300);
    // With 198 hit points left, for example, the bar stands at 198 / 300 = 0.66.
    EXPECT_NEAR(hit["bossBar"]["fill"].get<float>(), hp / 300.0f, 1e-4);

    const json& fallen = dumps[dumps.size() - 2];
    EXPECT_TRUE(fallen["enemies"].empty()) << fallen.dump();
    EXPECT_FALSE(fallen["bossBar"]["shown"]);
    EXPECT_TRUE(fallen["round"]["isSuccess"]) << "the enemies are beaten";
    EXPECT_TRUE(fallen["round"]["isStart"]) << "the box is still to be taken";
    EXPECT_EQ(fallen["level"], 2);
    EXPECT_FALSE(fallen["player"]["dead"]);

    const json& last = dumps.back();
    EXPECT_FALSE(last["round"]["isStart"]);
    EXPECT_EQ(last["level"], 3) << "collecting the boss's box wins the level";
    EXPECT_TRUE(last["panels"]["success"]);
}
