/*
 * Checks how the boss table is read and which row a level gets. Small handwritten tables go into a
 * fresh GameWorld, Init loads them, and the tests look at the rows or ask for the current level's
 * boss. The last test loads the shipped data in a running game instead and matches the rows with
 * their templates. The managers are singletons, so a table has to be written before the Init that
 * reads it.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "game/bosses/BossDataManager.h"
#include "game/core/ArchiveManager.h"
#include "game/core/ConfigTable.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerRules.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"
#include "tests/support/LogCapture.h"

namespace {

BossDataManager& Bosses() { return BossDataManager::Instance(); }

// Three bosses that take turns and the gold level's, as the progress store starts them.
const char* kSmallTable = "1,Ash,100,1\n2,Birch,200,2\n3,Cedar,300,22\n999,Gilt,50,1";

// The level is saved first because Init is what reads it. The same Init loads the boss table, so
// the caller must have written that already.
std::string BossAt(GameWorld& world, int level) {
    world.Store().SetInt("Level", level);
    DataManager::Instance().Init();
    return Bosses().GetCurLevelBossData().Name;
}

}  // namespace

TEST(BossDataManager, LevelTwoMeetsTheFirstRowTheRowsTakeTurnsAndGoldLevelsGetTheLast) {
    GameWorld world;
    world.WriteTable("boss", kSmallTable);
    // An ordinary level takes row (level - 2) % 3: level 4 gives 2, Cedar, and level 12 gives 10 %
    // 3 = 1, Birch. A gold level uses up a turn although it shows the last row: level 6 would have
    // been Birch, and level 7 goes on with 5 % 3 = 2, Cedar.
    const std::pair<int, const char*> cases[] = {{2, "Ash"},  {3, "Birch"},  {4, "Cedar"},  {5, "Ash"},
                                                 {6, "Gilt"}, {7, "Cedar"},  {8, "Ash"},    {11, "Gilt"},
                                                 {12, "Birch"}, {100, "Cedar"}, {101, "Gilt"}};
    for (auto [level, name] : cases) EXPECT_EQ(BossAt(world, level), name) << "level " << level;
}

TEST(BossDataManager, ARowReadsItsFourFieldsAndIgnoresMore) {
    GameWorld world;
    world.WriteTable("boss", "7, Old Oak ,450,19,extra\n999,Gilt,50,1");
    DataManager::Instance().Init();
    ASSERT_EQ(Bosses().ConfigDataList.size(), 2u);
    const BossConfigData& row = Bosses().ConfigDataList[0];
    EXPECT_EQ(row.Id, 7);
    EXPECT_EQ(row.Name, " Old Oak ");  // text fields keep their blanks
    EXPECT_EQ(row.Hp, 450);
    // The fourth field is the enum's number, so renumbering EnemyType would change what the rows
    // of a table mean.
    EXPECT_EQ(row.Type, EnemyType::BowRider);
}

TEST(BossDataManager, AnEmptyOrMissingTableIsLoggedAndLeavesNoRows) {
    for (bool missing : {false, true}) {
        GameWorld world;
        if (missing)
            std::filesystem::remove(world.Dir() / "data" / "Config" / "boss.txt");
        else
            world.WriteTable("boss", "");
        // The capture starts right before Init, so the count covers this one load.
        LogCapture log;
        Bosses().Init();
        EXPECT_EQ(log.Count("BOSS数据为空"), 1) << "missing " << missing;
        EXPECT_TRUE(Bosses().ConfigDataList.empty());
        // Asked anyway, the boss is the plain first one rather than a crash.
        EXPECT_EQ(Bosses().GetCurLevelBossData().Id, 1);
    }
}

TEST(BossDataManager, ABadRowNamesTheFileLineAndField) {
    GameWorld world;
    world.WriteTable("boss", "1,Ash,100,1\n2,Birch,lots,2\n999,Gilt,50,1");
    // Caught by hand rather than with EXPECT_THROW, because the message is checked as well as the
    // type.
    try {
        Bosses().Init();
        FAIL() << "a bad row must stop the start";
    } catch (const ConfigTable::ConversionError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Config/boss.txt line 2"), std::string::npos) << what;
        EXPECT_NE(what.find("(Hp)"), std::string::npos) << what;
    }
}

TEST(BossDataManager, ABossThatCouldNeverFallOrStandIsMendedWithALog) {
    GameWorld world;
    world.WriteTable("boss", "1,Ash,0,1\n2,Birch,100,77\n999,Gilt,50,1");
    LogCapture log;
    Bosses().Init();
    // Hit points of 0 become 1 and the unknown kind 77 becomes Archer. Each mend logs once, hence
    // two lines.
    EXPECT_EQ(Bosses().ConfigDataList[0].Hp, 1);
    EXPECT_EQ(Bosses().ConfigDataList[1].Type, EnemyType::Archer);
    EXPECT_EQ(log.Count("Config/boss"), 2);
}

TEST(BossDataManager, EveryShippedBossHasItsTemplateAndTheTurnGrowsHarder) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    const auto& rows = Bosses().ConfigDataList;
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows.back().Id, 999) << "the gold level's boss closes the table";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Templates are found by name, "Boss" and the row's Id, so the last row needs one called
        // Boss999.
        const eng::Template* tmpl = ArchiveManager::Instance->GetTemplate("Boss" + std::to_string(rows[i].Id));
        ASSERT_NE(tmpl, nullptr) << rows[i].Id;
        // The row's kind places the boss; the template's kind makes it fight. They must agree, or
        // a walker would stand in a column or an archer walk in from the edge.
        const RoleBase* role = world.Scene().Instantiate(*tmpl)->GetComponent<RoleBase>();
        ASSERT_NE(role, nullptr) << rows[i].Id;
        EXPECT_EQ(role->EnemyType, rows[i].Type) << "Boss" << rows[i].Id;
        EXPECT_NE(role->GetComponent<RoleControlBase>(), nullptr) << "Boss" << rows[i].Id << " has no behaviour";
        EXPECT_FALSE(rows[i].Name.empty()) << rows[i].Id;
        // The first row has none before it, and the last belongs to the gold level, outside the
        // turn, so neither is compared.
        if (i > 0 && i + 1 < rows.size()) { EXPECT_GT(rows[i].Hp, rows[i - 1].Hp) << rows[i].Id; }
    }
}
