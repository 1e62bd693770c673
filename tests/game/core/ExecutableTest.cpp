/*
 * Starts the built program as a child process and judges it by its exit code, its dumps and its
 * stderr. RunDumps serves the runs that should succeed and hands back their dumps already parsed.
 * RunOnSpoiledData goes through the shell instead, because it has to swap the data folder and keep
 * the error text. Both make a temporary folder for each run, so no save carries over into the next
 * one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// Runs the built executable and returns its dump lines.
std::vector<nlohmann::json> RunDumps(const std::string& args, int& exitCode) {
    TempFolder folder("bk-exe");  // the save, and the log and channels beside it
    GameRun run = RunGame("--headless --seed 7 --save " + (folder.Path() / "save.db").string() + " " + args);
    exitCode = run.code;
    return run.dumps;
}

struct Outcome {
    int code = -1;
    std::string err;
};

// A headless run for a second over a copy of the build's data folder that `spoil` damages.
Outcome RunOnSpoiledData(const std::function<void(const std::filesystem::path&)>& spoil) {
    TempFolder folder("bk-exe-data");
    const auto data = folder.Path() / "data";
    // The damage is done to a copy, so the build's own data stays whole for the other tests.
    // BRIGHTKEEP_DATA and BRIGHTKEEP_BIN must both be set where the tests run.
    std::filesystem::copy(std::getenv("BRIGHTKEEP_DATA"), data, std::filesystem::copy_options::recursive);
    spoil(data);
    const auto err = folder.Path() / "err.txt";
    // The assignment in front of the command sets the variable for the child alone. Dumps on
    // stdout are dropped, and stderr goes to the file that is read back below.
    const std::string command = "BRIGHTKEEP_DATA='" + data.string() + "' " + std::getenv("BRIGHTKEEP_BIN") +
                                " --headless --seed 7 --seconds 5 --save '" + (folder.Path() / "save.db").string() +
                                "' >/dev/null 2>'" + err.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(err);
    // system() gives a wait status, not an exit code, so it has to be unpacked. A run that did not
    // exit normally becomes -1 and so cannot pass for the expected 1.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, std::string(std::istreambuf_iterator<char>(in), {})};
}

}  // namespace

TEST(Executable, MissingOrDamagedDataFailsAHeadlessRunWithAMessage) {
    namespace fs = std::filesystem;
    // Each case pairs one kind of damage with the text stderr must then hold. The row added to
    // shield.txt begins with a newline so that it stands on a line of its own even if the table
    // does not end in one.
    const struct {
        std::function<void(const fs::path&)> spoil;
        const char* says;
    } cases[] = {
        {[](const fs::path& d) { fs::remove(d / "templates.zip"); }, "templates.zip' not found"},
        {[](const fs::path& d) { std::ofstream(d / "sprites.zip") << "not a zip"; }, "sprites.zip"},
        {[](const fs::path& d) { std::ofstream(d / "Config" / "shield.txt", std::ios::app) << "\n9,Odd,x,1,1,e"; },
         "Config/shield.txt line"},
    };
    for (auto& c : cases) {
        Outcome o = RunOnSpoiledData(c.spoil);
        EXPECT_EQ(o.code, 1) << c.says << "\n" << o.err;
        EXPECT_NE(o.err.find("cannot go on"), std::string::npos) << o.err;
        EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    }
}

TEST(Executable, PlayButtonEntersTheBattleAndOneBackPressOnlyShowsThePrompt) {
    int code = 0;
    auto dumps = RunDumps("--script scripts/enter_battle.txt", code);
    ASSERT_EQ(code, 0);
    ASSERT_EQ(dumps.size(), 3u);
    EXPECT_EQ(dumps[0]["scene"], "START");
    EXPECT_EQ(dumps[1]["scene"], "PLAY");
    EXPECT_EQ(dumps[2]["scene"], "PLAY");
    // The whole list is searched as text, so the prompt's place among the open screens does not
    // matter.
    EXPECT_NE(dumps[2]["screens"].dump().find("ExitGameTipView"), std::string::npos);
    EXPECT_EQ(dumps[0]["level"], 1);
    EXPECT_EQ(dumps[0]["gold"], 0);
    EXPECT_EQ(dumps[0]["round"]["isStart"], false);
    EXPECT_TRUE(dumps[0]["panels"].empty()) << "no battle screen on the start screen";
    const auto& battle = dumps[1];
    EXPECT_EQ(battle["round"]["isStart"], true);
    EXPECT_EQ(battle["round"]["isSuccess"], false);
    EXPECT_EQ(battle["round"]["totalEnemies"], 3);
    EXPECT_EQ(battle["round"]["deadEnemies"], 0);
    EXPECT_EQ(battle["panels"]["pauseButton"], true);
    EXPECT_EQ(battle["panels"]["fail"], false);
    EXPECT_EQ(battle["timeScale"], 1);
    EXPECT_EQ(battle["player"]["hp"], 300);
}

TEST(Executable, SameSeedAndScriptGiveTheSameRun) {
    int a = -1, b = -1;
    auto first = RunDumps("--script scripts/enter_battle.txt --dump", a);
    auto second = RunDumps("--script scripts/enter_battle.txt --dump", b);
    ASSERT_EQ(a, 0);
    ASSERT_EQ(b, 0);
    ASSERT_EQ(first.size(), 4u);  // three from the script, one at the end
    ASSERT_EQ(second.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Two empty dumps would be equal as well, so the comparison below proves something only if
        // each dump has content.
        EXPECT_FALSE(first[i].empty()) << i;
        EXPECT_EQ(first[i], second[i]) << i;
    }
}
