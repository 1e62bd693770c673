/*
 * Covers the practice ground from its option parsers to whole runs. The parsing and placing tests
 * call DuelGround directly, while the later ones start the game through RunDuel and read its exit
 * code and closing dump.
 */
#include "game/battle/DuelGround.h"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "battle/DuelRun.h"

TEST(DuelGround, KindsByName) {
    EXPECT_EQ(DuelGround::ParseKinds("Archer,Caster,FireballFlicker"),
              (std::vector<EnemyType>{EnemyType::Archer, EnemyType::Caster, EnemyType::FireballFlicker}));
    // These are an unknown name, the wrong case, an empty name after the last comma and an empty
    // list. The error has to name the option at fault.
    for (const char* bad : {"Archer,Wizard", "archer", "Archer,", ""}) {
        try {
            DuelGround::ParseKinds(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("--enemies"), std::string::npos) << e.what();
        }
    }
}

TEST(DuelGround, WornPiecesByIdHelmetFirst) {
    EXPECT_EQ(DuelGround::ParseWear("2,5"), std::make_pair(2, 5));
    EXPECT_EQ(DuelGround::ParseWear("0,0"), std::make_pair(0, 0));
    // Exactly two ids of zero or more pass, so a missing part, another separator, a third number,
    // a minus sign and letters are all refused.
    for (const char* bad : {"2", "2,", ",5", "2;5", "2,x", "2,5,1", "-1,3", "a,b"}) {
        try {
            DuelGround::ParseWear(bad);
            ADD_FAILURE() << "accepted '" << bad << "'";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("--wear"), std::string::npos) << e.what();
        }
    }
}

TEST(DuelGround, EveryKindHasAPlaceOfItsOwn) {
    // Counts 5 and 6 lie on either side of the five columns; each pair is compared once.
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
    // Without a dump the json is null and its size 0, so a failed run shows up here as a mismatch.
    EXPECT_EQ(RunDuel("").dump["enemies"].size(), 1u);  // one archer by default
}

TEST(DuelGround, TheWeaponAskedForIsHeld) {
    EXPECT_EQ(RunDuel("--weapon 12").dump["player"]["weapon"], 12);
    EXPECT_NE(RunDuel("--weapon 15").code, 0);  // there is no weapon 15
}
