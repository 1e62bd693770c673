/*
 * Covers the player's saved progress and the level rules behind it. The rules are plain functions
 * and are called directly. DataManager is a singleton over the store of a fresh GameWorld: Init
 * reads the saved values, and a change is written back before listeners hear of it. A value put
 * straight into the store counts only after the next Init, and ReopenStore followed by Init plays
 * a restart. Numbers are held to their ranges both when loaded and when changed.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <map>
#include <string>

#include <utility>
#include <vector>

#include "GameTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerRules.h"
#include "game/equipment/EquipmentDataManager.h"

namespace {

// Writes into the world's save file behind the store's back, as another program could.
void SqlOnSave(GameWorld& world, const std::string& sql) {
    // The ASSERT macros return from the function they stand in, so this helper has to return void.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(world.Store().Path().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

}  // namespace

TEST(DataManagerRules, EnemiesPerLevel) {
    const std::pair<int, int> cases[] = {{1, 3}, {2, 3}, {3, 4}, {5, 5}, {10, 8}, {20, 12}, {50, 24}, {100, 41}};
    for (auto [level, enemies] : cases)
        EXPECT_EQ(DataManagerRules::TotalEnemyCountByLevel(level), enemies) << "level " << level;
}

TEST(DataManagerRules, ThemesGoldAndSuperBossLevels) {
    // A theme lasts five levels and the three take turns, so the cycle is 15 levels long: level 16
    // gives (16 - 1) / 5 = 3, and 3 % 3 + 1 = 1, the first theme again.
    const std::pair<int, int> themes[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}, {16, 1}, {31, 1}};
    for (auto [level, theme] : themes) EXPECT_EQ(DataManagerRules::ThemeIndex(level), theme) << "level " << level;
    // Gold levels are those one past a multiple of five, except level 1, which would fit the
    // pattern but is an ordinary level.
    for (int level : {6, 11, 16, 81}) EXPECT_TRUE(DataManagerRules::IsGoldLevel(level)) << level;
    for (int level : {1, 2, 5, 10, 80}) EXPECT_FALSE(DataManagerRules::IsGoldLevel(level)) << level;
    // Super boss levels are the multiples of five from 80 on, so 75 is not yet one.
    for (int level : {80, 85, 100}) EXPECT_TRUE(DataManagerRules::IsSuperBossLevel(level)) << level;
    for (int level : {75, 79, 81, 5}) EXPECT_FALSE(DataManagerRules::IsSuperBossLevel(level)) << level;
}

TEST(DataManagerRules, AccuracyCaps) {
    EXPECT_FLOAT_EQ(DataManagerRules::HitRate(1), 10.4f);
    EXPECT_FLOAT_EQ(DataManagerRules::HitRate(100), 30.0f);
    EXPECT_FLOAT_EQ(DataManagerRules::AttackHitRateAdd(50), 55.0f);
    EXPECT_FLOAT_EQ(DataManagerRules::AttackHitRateAdd(58), 60.0f);
}

TEST(DataManagerRules, KillGold) {
    const struct {
        int type, streak;
        bool goldHelmet;
        int gold;
    } cases[] = {{2, 0, false, 2}, {2, 0, true, 4}, {1, 5, false, 2}, {3, 0, false, 5},
                 {3, 1, false, 5}, {3, 3, false, 15}, {3, 3, true, 30}};
    // For type 3 the streak multiplies the 5 gold, with a streak of 0 paying like 1: a streak of 3
    // gives 15, and the gold helmet doubles that to 30. Type 1 stays at 2 even with a streak of 5.
    for (auto c : cases)
        EXPECT_EQ(DataManagerRules::KillGold(c.type, c.streak, c.goldHelmet), c.gold)
            << "type " << c.type << " streak " << c.streak;
}

TEST(DataManager, FreshInstallDefaults) {
    GameWorld world;
    DataManager::Instance().Init();
    const DataManager& d = DataManager::Instance();
    EXPECT_EQ(d.Level(), 1);
    EXPECT_EQ(d.Gold(), 0);
    EXPECT_EQ(d.WeaponId(), 1);
    EXPECT_EQ(d.HelmetId(), 0);
    EXPECT_EQ(d.ShieldId(), 0);
    EXPECT_EQ(d.CurScore(), d.MaxScore());
}

TEST(DataManager, GoldNeverGoesBelowZeroAndIsSaved) {
    GameWorld world;
    DataManager::Instance().Init();
    DataManager::Instance().ChangeGold(30);
    DataManager::Instance().ChangeGold(-100);
    EXPECT_EQ(DataManager::Instance().Gold(), 0);
    // The default of -1 tells a saved 0 from a key that was never written.
    EXPECT_EQ(world.Store().GetInt("Gold", -1), 0);
    DataManager::Instance().ChangeGold(12);
    world.ReopenStore();
    DataManager::Instance().Init();
    EXPECT_EQ(DataManager::Instance().Gold(), 12);
}

// Whoever hears a change finds it already saved.
TEST(DataManager, ChangesAreToldAfterTheyAreSaved) {
    GameWorld world;
    DataManager::Instance().Init();
    std::vector<std::pair<int, int>> gold;
    std::vector<int> levels;
    // The handlers compare the store with the new value while the change is being told, so saving
    // after the signal would fail here.
    DataManager::Instance().GoldChanged.Connect([&](int oldGold, int amount) {
        EXPECT_EQ(world.Store().GetInt("Gold", -1), DataManager::Instance().Gold());
        gold.emplace_back(oldGold, amount);
    });
    DataManager::Instance().LevelChanged.Connect([&](int level) {
        EXPECT_EQ(world.Store().GetInt("Level", -1), level);
        levels.push_back(level);
    });
    DataManager::Instance().ChangeGold(30);
    DataManager::Instance().ChangeGold(-100);  // more than the balance: the whole amount is told
    DataManager::Instance().ChangeLevel();
    // The second entry tells -100 although only 30 were there to lose. A listener that wants the
    // real change has to take it from Gold(): 0 - 30 = -30.
    EXPECT_EQ(gold, (std::vector<std::pair<int, int>>{{0, 30}, {30, -100}}));
    EXPECT_EQ(levels, std::vector<int>{2});
}

TEST(DataManager, LevelsAndCountersSurviveARestart) {
    GameWorld world;
    DataManager::Instance().Init();
    for (int i = 0; i < 5; ++i) DataManager::Instance().ChangeLevel();
    // Raises both counters; the plain defeat after it brings the defeats to 2.
    DataManager::Instance().AddEnemyCountEnemyCountHeatshot();
    DataManager::Instance().AddEnemyCountDefeat();
    world.ReopenStore();
    DataManager::Instance().Init();
    const DataManager& d = DataManager::Instance();
    EXPECT_EQ(d.Level(), 6);
    EXPECT_EQ(d.EnemyCountHeatshot(), 1);
    EXPECT_EQ(d.EnemyCountDefeat(), 2);  // a head-shot kill counts in both
}

TEST(DataManager, KillGoldIsNotPaidOnGoldLevels) {
    GameWorld world;
    world.Store().SetInt("Level", 6);
    DataManager::Instance().Init();
    DataManager::Instance().HitDeadAddGold(3, 2);
    EXPECT_EQ(DataManager::Instance().Gold(), 0);
    world.Store().SetInt("Level", 7);
    world.Store().SetInt("EquipedHelmetId", 4);
    DataManager::Instance().Init();
    // Type 3 with a streak of 2 gives 5 * 2 = 10, and helmet 4 doubles it to 20. Neither the level
    // nor the helmet would count without the Init before.
    DataManager::Instance().HitDeadAddGold(3, 2);
    EXPECT_EQ(DataManager::Instance().Gold(), 20);
}

TEST(DataManager, EquippedIdsOutsideTheCatalogueAreReset) {
    const struct {
        int helmet, shield, weapon;        // saved
        int helmetIs, shieldIs, weaponIs;  // read and saved back
    } cases[] = {{13, 8, 20, 0, 8, 1}, {12, 0, 14, 12, 0, 14}, {-5, 999, 999, 0, 0, 1},
                 {INT_MIN, INT_MAX, -5, 0, 0, 1}, {4, 1, 0, 4, 1, 1}};
    // An unknown id falls back to the default and is not moved to the nearest valid one: helmet 13
    // becomes 0, while 12 is kept. Helmets and shields may be 0, for none, but a weapon of 0
    // becomes 1.
    for (auto c : cases) {
        GameWorld world;
        world.Store().SetInt("EquipedHelmetId", c.helmet);
        world.Store().SetInt("EquipedShieldId", c.shield);
        world.Store().SetInt("EquipedWeaponId", c.weapon);
        DataManager::Instance().Init();
        EXPECT_EQ(DataManager::Instance().HelmetId(), c.helmetIs) << c.helmet;
        EXPECT_EQ(DataManager::Instance().ShieldId(), c.shieldIs) << c.shield;
        EXPECT_EQ(DataManager::Instance().WeaponId(), c.weaponIs) << c.weapon;
        // The store must hold the mended id too, so that the bad one does not come back at the
        // next start.
        EXPECT_EQ(world.Store().GetInt("EquipedHelmetId", -1), c.helmetIs);
        EXPECT_EQ(world.Store().GetInt("EquipedShieldId", -1), c.shieldIs);
        EXPECT_EQ(world.Store().GetInt("EquipedWeaponId", -1), c.weaponIs);
    }
}

TEST(DataManager, SavedNumbersAreClampedToTheirRanges) {
    const struct {
        const char* key;
        long long saved;
        int reads;
    } cases[] = {
        {"Level", 9999999999LL, DataManagerRules::kMaxLevel}, {"Level", INT_MAX, DataManagerRules::kMaxLevel},
        {"Level", INT_MIN, 1}, {"Level", 0, 1}, {"Gold", -500, 0}, {"Gold", 9999999999LL, INT_MAX},
        {"MaxScore", -1, 0}, {"EnemyCountDefeat", -7, 0}, {"EnemyCountHeatshot", 1LL << 40, INT_MAX},
    };
    for (auto c : cases) {
        GameWorld world;
        world.Store().SetInt("Level", 1);  // makes the file
        world.ReopenStore();
        // Written with SQL because some of these values do not fit the int that the store reads
        // and writes. OR REPLACE lets the Level cases overwrite the row made just above.
        SqlOnSave(world, "INSERT OR REPLACE INTO kv VALUES ('" + std::string(c.key) + "', 'int', " +
                             std::to_string(c.saved) + ", NULL)");
        DataManager::Instance().Init();
        const DataManager& d = DataManager::Instance();
        // Lets the key of a case pick the getter to check.
        const std::map<std::string, int> read{{"Level", d.Level()}, {"Gold", d.Gold()}, {"MaxScore", d.MaxScore()},
                                              {"EnemyCountDefeat", d.EnemyCountDefeat()},
                                              {"EnemyCountHeatshot", d.EnemyCountHeatshot()}};
        EXPECT_EQ(read.at(c.key), c.reads) << c.key << " " << c.saved;
    }
}

TEST(DataManager, CountersAndLevelStopAtTheTopOfTheirRange) {
    GameWorld world;
    world.Store().SetInt("Level", DataManagerRules::kMaxLevel);
    world.Store().SetInt("EnemyCountDefeat", INT_MAX);
    world.Store().SetInt("EnemyCountHeatshot", INT_MAX);
    world.Store().SetInt("Gold", INT_MAX);
    DataManager::Instance().Init();
    // Each value already stands at its top, so an unguarded addition would overflow a signed int,
    // which is undefined in C++.
    DataManager::Instance().ChangeLevel();
    DataManager::Instance().AddEnemyCountEnemyCountHeatshot();
    DataManager::Instance().ChangeGold(INT_MAX);
    const DataManager& d = DataManager::Instance();
    EXPECT_EQ(d.Level(), DataManagerRules::kMaxLevel);
    EXPECT_EQ(d.EnemyCountDefeat(), INT_MAX);
    EXPECT_EQ(d.EnemyCountHeatshot(), INT_MAX);
    EXPECT_EQ(d.Gold(), INT_MAX);
    // Fifteen levels apart is one full theme cycle, so both must agree even at the very bottom,
    // where subtracting 1 from the level would overflow.
    EXPECT_EQ(DataManagerRules::ThemeIndex(INT_MIN), DataManagerRules::ThemeIndex(INT_MIN + 15));
    EXPECT_FALSE(DataManagerRules::IsGoldLevel(INT_MIN));
    // The pay stops at 1 << 30, which is 1073741824, with the helmet's doubling already counted
    // in.
    EXPECT_EQ(DataManagerRules::KillGold(3, INT_MAX, true), 1 << 30);
}
