#include "game/battle/DuelGround.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace {

struct DuelRun {
    int code = -1;
    nlohmann::json dump;
};

// The practice ground run headless for a second, with its closing dump.
DuelRun RunDuel(const std::string& args) {
    TempFolder folder("bk-duel");
    const std::string command = std::string(std::getenv("BRIGHTKEEP_BIN")) + " --headless --seed 7 --seconds 1 --dump --save " +
                                (folder.Path() / "save.db").string() + " --scene duel " + args + " 2>/dev/null";
    DuelRun run;
    FILE* out = popen(command.c_str(), "r");
    char line[65536];
    while (out && fgets(line, sizeof line, out)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.dump = j;
    }
    run.code = out ? WEXITSTATUS(pclose(out)) : -1;
    return run;
}

}  // namespace

TEST(DuelGround, KindsByName) {
    EXPECT_EQ(DuelGround::ParseKinds("Archer,Caster,FireballFlicker"),
              (std::vector<EnemyType>{EnemyType::Archer, EnemyType::Caster, EnemyType::FireballFlicker}));
    for (const char* bad : {"Archer,Wizard", "archer", "Archer,", ""}) {
        try {
            DuelGround::ParseKinds(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("--enemies"), std::string::npos) << e.what();
        }
    }
}

TEST(DuelGround, EveryKindHasAPlaceOfItsOwn) {
    for (int count : {1, 5, 6, 23}) {
        for (int i = 0; i < count; ++i)
            for (int j = 0; j < i; ++j) {
                const eng::Vec3 a = DuelGround::PlaceOf(i, count), b = DuelGround::PlaceOf(j, count);
                EXPECT_GT(eng::Vec3::Distance(a, b), 60) << count << ": " << i << " and " << j;
            }
    }
    EXPECT_EQ(DuelGround::PlaceOf(4, 5).x, 534);  // the fifth column
}

TEST(DuelGround, TheKindsAskedForStandInTheColumns) {
    DuelRun run = RunDuel("--enemies Archer,Caster,Zombie");
    ASSERT_EQ(run.code, 0);
    const nlohmann::json& enemies = run.dump["enemies"];
    ASSERT_EQ(enemies.size(), 3u) << run.dump.dump();
    const char* kinds[] = {"Archer", "Caster", "Zombie"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(enemies[i]["kind"], kinds[i]);
        EXPECT_EQ(enemies[i]["hp"], 100);
    }
    EXPECT_LT(enemies[0]["position"][0].get<float>(), enemies[1]["position"][0].get<float>());
    EXPECT_EQ(run.dump["player"]["hp"], 300);
    EXPECT_EQ(run.dump["scene"], "DUEL");
}

TEST(DuelGround, AnUnknownKindStopsTheRun) {
    EXPECT_NE(RunDuel("--enemies Archer,Wizard").code, 0);
    EXPECT_EQ(RunDuel("").dump["enemies"].size(), 1u);  // one archer by default
}
