/*
 * Checks the path from the enemy tables to the enemies in the field. ReadMaxRate gives the draw
 * bound for an enemy's ordinal, ReadGenerate turns weights into running totals and closes the
 * bounds with a last row, and DrawBound and TypeForDraw then pick a kind. The early tests run this
 * on small texts, the later ones on a loaded game with its shipped tables, and the last one on a
 * broken table. ReadMaxRate has to come first, as ReadGenerate also changes its result.
 */
#include "game/battle/EnemyFactory.h"

#include <map>
#include <set>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/scene/Random.h"
#include "game/battle/GameControl.h"
#include "game/core/ConfigTable.h"
#include "game/core/GameManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"
#include "engine/ui/Text.h"
#include "game/screens/LoadingView.h"

namespace {

using Maps = std::vector<EnemyFactory::EnemyIndexMapRate>;

// The kinds drawn for one ordinal over many draws, with the tables given.
std::map<EnemyType, int> Draws(const Maps& maps, const std::vector<EnemyFactory::EnemyGenerateRate>& rates, int count) {
    std::map<EnemyType, int> seen;
    eng::Random random(7);
    // The fixed seed gives the same 4000 draws on every run, so the tolerances below cannot fail
    // by chance.
    const int bound = EnemyFactory::DrawBound(maps, count);
    for (int i = 0; i < 4000; ++i) ++seen[EnemyFactory::TypeForDraw(rates, random.Range(0, bound))];
    return seen;
}

// Returns an empty string when nothing was thrown, so the searches for a table name or line in it
// fail. Other exception types pass through and fail the test themselves.
std::string ErrorOf(const std::function<void()>& read) {
    try {
        read();
    } catch (const ConfigTable::ConversionError& e) {
        return e.what();
    }
    return "";
}

}  // namespace

TEST(EnemyFactory, FirstEnemiesComeFromTheTopRows) {
    // Ordinal 0 draws below 10 and ordinals 1 to 5 draw below 40. The rows are given out of order
    // on purpose, to show the sorting.
    Maps maps = EnemyFactory::ReadMaxRate("5,40\n0,10", "maxrate");
    // The weights 10, 30 and 60 become the totals 10, 40 and 100, and the row for 99999 is added
    // to maps with that total.
    const auto rates = EnemyFactory::ReadGenerate("10,1\n30,2\n60,3", "generate", maps);
    ASSERT_EQ(maps.size(), 3u);
    EXPECT_EQ(maps[0].Index, 0);  // sorted by ordinal
    EXPECT_EQ(maps[2].Index, 99999);
    EXPECT_EQ(maps[2].Rate, 100);
    EXPECT_EQ(rates[1].Rate, 40);  // running totals

    // The upper bound is exclusive: draws 0 to 9 all fall in the first row, while a draw of 10
    // would already be a caster.
    EXPECT_EQ(Draws(maps, rates, 0), (std::map<EnemyType, int>{{EnemyType::Archer, 4000}}));
    for (int count : {1, 5}) {
        auto seen = Draws(maps, rates, count);
        EXPECT_EQ(seen.size(), 2u) << count;
        // Of the 40 possible draws, 10 to 39 are casters, and 30 / 40 is 0.75.
        EXPECT_NEAR(seen[EnemyType::Caster] / 4000.0, 0.75, 0.04) << count;
    }
    auto late = Draws(maps, rates, 6);
    EXPECT_EQ(late.size(), 3u);
    // Past ordinal 5 the added row applies, so draws go up to 99 and 40 to 99 give a fireball, 60
    // in 100.
    EXPECT_NEAR(late[EnemyType::Fireball] / 4000.0, 0.6, 0.04);
}

TEST(EnemyFactory, ABoundAboveTheTotalFallsBackToArchers) {
    // The bound is 200 but the weights add up to 100, so draws 100 to 199 match no row. That is
    // half of them, and they become archers although neither row names one.
    Maps maps = EnemyFactory::ReadMaxRate("0,200", "maxrate");
    const auto rates = EnemyFactory::ReadGenerate("50,2\n50,3", "generate", maps);
    EXPECT_EQ(EnemyFactory::TypeForDraw(rates, 99), EnemyType::Fireball);
    EXPECT_EQ(EnemyFactory::TypeForDraw(rates, 100), EnemyType::Archer);
    EXPECT_EQ(EnemyFactory::TypeForDraw(rates, 199), EnemyType::Archer);
    EXPECT_NEAR(Draws(maps, rates, 0)[EnemyType::Archer] / 4000.0, 0.5, 0.04);
}

TEST(EnemyFactory, CommentsAreSkippedOnlyFromTheFirstColumn) {
    // Two lines start with hyphens and drop out, and the carriage return does not spoil the 10. No
    // row for 99999 appears, because ReadGenerate is what adds it.
    Maps maps = EnemyFactory::ReadMaxRate("-- ordinal, bound\r\n0,10\r\n--2,20", "maxrate");
    ASSERT_EQ(maps.size(), 1u);
    EXPECT_EQ(maps[0].Rate, 10);
    const std::pair<const char*, const char*> bad[] = {
        {"0,10\n --2,20", "line 2"},   // a blank before the hyphens makes a data line
        {"0,10\n", "line 2"},          // the empty line after a final line feed
        {"0,10\n\n1,20", "line 2"},    // a blank line
        {"0,ten", "field 2 (Rate)"},
        {"7", "field 2 (Rate)"},
    };
    // An error must give both the table's path and the place in it, since the same table exists
    // for several themes.
    for (auto [text, where] : bad) {
        const std::string error = ErrorOf([&] { EnemyFactory::ReadMaxRate(text, "Config/Enemy/2/enemymaxrate"); });
        EXPECT_NE(error.find("Config/Enemy/2/enemymaxrate"), std::string::npos) << text << " -> " << error;
        EXPECT_NE(error.find(where), std::string::npos) << text << " -> " << error;
    }
}

TEST(EnemyFactory, AMissingTableIsNamed) {
    Maps maps;
    EXPECT_NE(ErrorOf([] { EnemyFactory::ReadMaxRate("", "Config/Enemy/3/enemymaxrate"); }).find("Config/Enemy/3/enemymaxrate"),
              std::string::npos);
    const std::string error = ErrorOf([&] { EnemyFactory::ReadGenerate("", "Config/Enemy/1/enemygenerate", maps); });
    // The Chinese text says that the generation table is empty.
    EXPECT_NE(error.find("敌人生成概率数据为空"), std::string::npos) << error;
    EXPECT_NE(error.find("Config/Enemy/1/enemygenerate"), std::string::npos) << error;
    EXPECT_NE(ErrorOf([&] { EnemyFactory::ReadGenerate("10,x", "Config/Enemy/1/enemygenerate", maps); }).find("field 2 (Type)"),
              std::string::npos);
}

// A level opens with an archer or a spear thrower; each table then opens its rows in order as
// the level goes on, no bound asks for more than the table holds (a draw above the total would
// quietly turn into an archer), and every kind drawn fights. The gold runner belongs to the gold
// levels alone; every other kind is met in some theme.
TEST(EnemyFactory, TheShippedTablesOpenWithTheEasyKindsThenRowByRowWithKindsThatFight) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    std::set<EnemyType> met;
    for (int theme = 1; theme <= 3; ++theme) {
        const EnemyFactory::ThemeTables* tables = EnemyFactory::Instance().Tables(theme);
        ASSERT_NE(tables, nullptr) << theme;
        // The rates are running totals, so the last one is the sum of all weights.
        const int total = tables->GenerateRates.back().Rate;
        EXPECT_EQ(tables->MapRates.back().Index, 99999);
        EXPECT_EQ(tables->MapRates.back().Rate, total);
        auto first = Draws(tables->MapRates, tables->GenerateRates, 0);
        for (auto& [type, n] : first)
            EXPECT_TRUE(type == EnemyType::Archer || type == EnemyType::Caster) << "theme " << theme;
        // Starting from 0 also requires the first bound to be at least 1.
        int previous = 0;
        for (const auto& row : tables->MapRates) {
            EXPECT_GT(row.Rate, previous) << "theme " << theme << " ordinal " << row.Index << " opens nothing new";
            EXPECT_LE(row.Rate, total) << "theme " << theme << " ordinal " << row.Index;
            previous = row.Rate;
        }
        for (const auto& row : tables->GenerateRates) {
            EXPECT_NE(row.Type, EnemyType::SwordmanGold) << "theme " << theme;
            met.insert(row.Type);
            eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, row.Type);
            EXPECT_NE(enemy->GetComponent<RoleControlBase>(), nullptr)
                << EnemyTypeName(row.Type) << " of theme " << theme << " has no behaviour";
        }
    }
    // The set gathers kinds over all three themes, so this check has to follow the loop.
    for (auto& [type, name] : eng::EnumNames<EnemyType>::kNames)
        if (type != EnemyType::SwordmanGold) { EXPECT_TRUE(met.contains(type)) << name << " is met in no theme"; }
}

TEST(EnemyFactory, EveryKindIsMadeFromItsOwnBody) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    for (auto& [type, name] : eng::EnumNames<EnemyType>::kNames) {
        eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, type);
        ASSERT_NE(enemy, nullptr) << name;
        EXPECT_EQ(enemy->Parent(), GameControl::Instance->EnemyParentTrans.Get());
        const RoleBase* role = enemy->GetComponent<RoleBase>();
        ASSERT_NE(role, nullptr) << name;
        // The flickering fireball uses the plain fireball's body and reports that kind; the active
        // FlickerArea checked below tells the two apart.
        EXPECT_EQ(role->EnemyType, type == EnemyType::FireballFlicker ? EnemyType::Fireball : type) << name;
        // Six parts held by five hinges. Part 0 is the head and part 1 the body, and other code
        // may rely on this order.
        ASSERT_EQ(role->Rigidbody2DArray.size(), 6u) << name;
        ASSERT_EQ(role->HingeJoint2DArray.size(), 5u) << name;
        EXPECT_TRUE(role->Part(0)->GetObject()->Name().starts_with("Head")) << name;
        EXPECT_TRUE(role->Part(1)->GetObject()->Name().starts_with("Body")) << name;
        EXPECT_EQ(role->HingeJoint2DArray[0]->GetObject(), role->Part(0)->GetObject()) << name;
        for (auto& part : role->Rigidbody2DArray) EXPECT_TRUE(part->GetObject()->CompareTag("Person")) << name;
        EXPECT_EQ(role->FaceSrArray.size(), 4u) << name;
        if (type == EnemyType::Fireball || type == EnemyType::FireballFlicker) {
            EXPECT_EQ(enemy->FindChild("FlickerArea")->ActiveSelf(), type == EnemyType::FireballFlicker) << name;
        }
    }
}

TEST(EnemyFactory, AMalformedTableStopsTheLoadingOnScreen) {
    GameWorld world;
    world.WriteTable("Enemy/2/enemygenerate", "10,1\n20,two");
    // The built archives over the world's own tables.
    for (const char* archive : {"templates.zip", "sprites.zip"})
        std::filesystem::copy_file(BuiltDataDir() / archive, world.Dir() / "data" / archive);
    // The archives were copied by hand above, so the game is told not to bring its own.
    StartedGame game(world, StartedGame::Data::WithoutArchives);
    // Loading never completes here, so the test runs for a fixed time instead of waiting for it.
    game.RunSeconds(3);
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_FALSE(GameManager::Instance->IsLoaded());
    eng::Object* loading = GameManager::Instance->LoadingView->GetObject();
    EXPECT_TRUE(loading->ActiveSelf());
    const std::string shown = GameManager::Instance->LoadingView->ErrorTxt->GetText();
    EXPECT_NE(shown.find("Config/Enemy/2/enemygenerate line 2"), std::string::npos) << shown;
}
