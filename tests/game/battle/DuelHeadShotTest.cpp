#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    const std::string command = std::string(std::getenv("BRIGHTKEEP_BIN")) + " --headless --seed 7 --save " +
                                (folder.Path() / "save.db").string() + " " + RunOptions(script) + " --script " + script +
                                " 2>/dev/null";
    std::vector<nlohmann::json> dumps;
    FILE* out = popen(command.c_str(), "r");
    char line[65536];
    while (out && fgets(line, sizeof line, out)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) dumps.push_back(j);
    }
    code = out ? WEXITSTATUS(pclose(out)) : -1;
    return dumps;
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
