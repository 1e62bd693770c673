#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>


#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The script's own options from its first line, "# run: ...".
std::string RunOptions(const std::string& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    const std::string mark = "# run: ";
    return first.rfind(mark, 0) == 0 ? first.substr(mark.size()) : "";
}

std::vector<nlohmann::json> RunScript(const std::string& script, int& code) {
    TempFolder folder("bk-headshot");
    GameRun run = RunGame("--headless --seed 7 --save " + (folder.Path() / "save.db").string() + " " +
                          RunOptions(script) + " --script " + script);
    code = run.code;
    return run.dumps;
}

}  // namespace

TEST(DuelHeadShot, ADragOnThePracticeGroundKillsTheArcherWithAHeadShot) {
    int code = -1;
    const auto dumps = RunScript("scripts/duel_headshot.txt", code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(dumps.size(), 2u);

    const auto& before = dumps[0];
    ASSERT_EQ(before["enemies"].size(), 1u);
    EXPECT_EQ(before["enemies"][0]["kind"], "Archer");
    EXPECT_EQ(before["enemies"][0]["hp"], 100);
    EXPECT_EQ(before["kills"]["headShot"], 0);

    const auto& after = dumps[1];
    EXPECT_TRUE(after["enemies"].empty()) << after.dump();
    EXPECT_EQ(after["kills"]["defeat"], 1);
    EXPECT_EQ(after["kills"]["headShot"], 1);
    EXPECT_FALSE(after["player"]["dead"]);
}
