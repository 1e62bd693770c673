// Level 2 played through the executable to its boss's box: the drop, the tap, the grant saved at
// once, the video double, collecting, and a kill -9 between the grant and collecting.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/KeyValueStore.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

using nlohmann::json;

namespace {

// A fresh level-2 save, as the level-1 tutorial leaves it.
std::filesystem::path LevelTwoSave(const TempFolder& folder) {
    const auto save = folder.Path() / "save.db";
    eng::KeyValueStore store;
    EXPECT_TRUE(store.Open(save));
    store.SetInt("Level", 2);
    store.SetInt("GuideAttack", 1);
    return save;
}

std::string Args(const std::filesystem::path& save, const std::string& script) {
    return "--headless --seed 7 --save " + save.string() + " --script scripts/box/" + script;
}

// What the save holds once the game is gone: the level and weapon 2's pieces (-1: not owned).
struct Saved {
    int level = -1;
    int weaponTwo = -2;
};

Saved ReadSave(const std::filesystem::path& save) {
    eng::KeyValueStore store;
    EXPECT_TRUE(store.Open(save));
    Saved saved;
    saved.level = static_cast<int>(store.GetInt("Level", -1));
    const json weapons = json::parse(store.GetString("WeaponData", "{}"), nullptr, false);
    if (!weapons.is_discarded() && weapons.contains("DataList") && weapons["DataList"].size() > 1)
        saved.weaponTwo = weapons["DataList"][1]["Count"];
    return saved;
}

void ExpectBoxDropsAndOpens(const std::vector<json>& dumps) {
    ASSERT_GE(dumps.size(), 5u);
    ASSERT_EQ(dumps[0]["enemies"].size(), 1u);
    const json& boss = dumps[0]["enemies"][0];
    ASSERT_TRUE(boss["boss"].get<bool>());
    const json& falling = dumps[1]["reward"]["box"];
    EXPECT_TRUE(falling["shown"].get<bool>());
    const json& landed = dumps[2]["reward"]["box"];
    EXPECT_TRUE(landed["canTrigger"].get<bool>());
    EXPECT_NEAR(landed["position"][0].get<double>(), boss["position"][0].get<double>(), 0.01) << "where the boss died";
    EXPECT_NEAR(landed["position"][1].get<double>(), boss["position"][1].get<double>(), 0.01);
    // The tap: the box goes, the panel comes with weapon 2, already granted.
    const json& opened = dumps[3];
    EXPECT_FALSE(opened["reward"]["box"]["shown"].get<bool>());
    EXPECT_TRUE(opened["reward"]["panel"]["shown"].get<bool>());
    EXPECT_EQ(opened["reward"]["panel"]["ids"], json::array({2}));
    EXPECT_EQ(opened["weaponPieces"][1], 0) << "owned at once, no spare piece";
    EXPECT_EQ(opened["level"], 2);
    EXPECT_TRUE(dumps[4]["reward"]["panel"]["tip"].get<bool>()) << "the level-2 tip after the reveal";
}

}  // namespace

// Collecting straight away keeps the one piece; watching the video first makes it two.
TEST(BoxRound, LevelTwoBossBoxGivesWeaponTwoAndCollectingWinsTheLevel) {
    struct Case {
        const char* script;
        size_t dumps;
        int pieces;  // weapon 2's count once collected
    };
    const Case cases[] = {{"level_two_box.txt", 7, 0}, {"level_two_double.txt", 8, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        TempFolder folder("bk-box");
        const auto save = LevelTwoSave(folder);
        GameRun run = RunGame(Args(save, c.script));
        ASSERT_EQ(run.code, 0);
        ASSERT_EQ(run.dumps.size(), c.dumps);
        ExpectBoxDropsAndOpens(run.dumps);
        const json& panel = run.dumps[c.dumps - 2]["reward"]["panel"];
        EXPECT_TRUE(panel["buttons"].get<bool>());
        EXPECT_EQ(panel["doubled"].get<bool>(), c.pieces == 1);
        EXPECT_EQ(panel["ids"], c.pieces == 1 ? json::array({2, 2}) : json::array({2}));
        const json& collected = run.dumps.back();
        EXPECT_FALSE(collected["reward"]["panel"]["shown"].get<bool>());
        EXPECT_EQ(collected["level"], 3);
        EXPECT_TRUE(collected["panels"]["success"].get<bool>());
        EXPECT_EQ(collected["weaponPieces"][1], c.pieces);
        const Saved saved = ReadSave(save);
        EXPECT_EQ(saved.level, 3);
        EXPECT_EQ(saved.weaponTwo, c.pieces);
    }
}

TEST(BoxRound, AKillBetweenTheGrantAndCollectingKeepsTheGrantOnce) {
    TempFolder folder("bk-box");
    const auto save = LevelTwoSave(folder);
    // The round at five times real time, so that the panel waits long enough to be killed in.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        freopen("/dev/null", "w", stderr);
        const std::string bin = std::getenv("BRIGHTKEEP_BIN");
        const std::string script = "scripts/box/level_two_box.txt";
        execl(bin.c_str(), bin.c_str(), "--headless", "--seed", "7", "--speed", "5", "--save", save.c_str(), "--script",
              script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    // The fourth dump is the one just after the tap that granted the piece.
    std::string text;
    int lines = 0;
    for (int waited = 0; waited < 60000 && lines < 4; waited += 20) {
        pollfd p{fds[0], POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        char buffer[65536];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, static_cast<size_t>(n));
        lines = static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_GE(lines, 4) << "the run never reached the box";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the run ended before it was killed";
    const Saved killed = ReadSave(save);
    EXPECT_EQ(killed.weaponTwo, 0) << "the grant was saved before the panel";
    EXPECT_EQ(killed.level, 2) << "not collected: the level stays to be won";

    // The next launch over the same save neither loses nor repeats the grant.
    std::filesystem::path again = folder.Path() / "again.txt";
    {
        std::FILE* f = std::fopen(again.c_str(), "w");
        std::fputs("wait 2\ndump\n", f);
        std::fclose(f);
    }
    GameRun run = RunGame("--headless --seed 7 --save " + save.string() + " --script " + again.string());
    ASSERT_EQ(run.code, 0);
    ASSERT_EQ(run.dumps.size(), 1u);
    EXPECT_EQ(run.dumps[0]["weaponPieces"][1], 0);
    EXPECT_EQ(run.dumps[0]["level"], 2);
    EXPECT_EQ(ReadSave(save).weaponTwo, 0);
}
