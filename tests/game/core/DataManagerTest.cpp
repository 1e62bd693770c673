#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerRules.h"
#include "game/equipment/EquipmentDataManager.h"

TEST(DataManagerRules, EnemiesPerLevel) {
    const std::pair<int, int> cases[] = {{1, 3}, {2, 3}, {3, 4}, {5, 5}, {10, 8}, {20, 12}, {50, 24}, {100, 41}};
    for (auto [level, enemies] : cases)
        EXPECT_EQ(DataManagerRules::TotalEnemyCountByLevel(level), enemies) << "level " << level;
}

TEST(DataManagerRules, ThemesGoldAndSuperBossLevels) {
    const std::pair<int, int> themes[] = {{1, 1}, {5, 1}, {6, 2}, {10, 2}, {11, 3}, {15, 3}, {16, 1}, {31, 1}};
    for (auto [level, theme] : themes) EXPECT_EQ(DataManagerRules::ThemeIndex(level), theme) << "level " << level;
    for (int level : {6, 11, 16, 81}) EXPECT_TRUE(DataManagerRules::IsGoldLevel(level)) << level;
    for (int level : {1, 2, 5, 10, 80}) EXPECT_FALSE(DataManagerRules::IsGoldLevel(level)) << level;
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
    EXPECT_EQ(world.Store().GetInt("Gold", -1), 0);
    DataManager::Instance().ChangeGold(12);
    world.ReopenStore();
    DataManager::Instance().Init();
    EXPECT_EQ(DataManager::Instance().Gold(), 12);
}

TEST(DataManager, LevelsAndCountersSurviveARestart) {
    GameWorld world;
    DataManager::Instance().Init();
    for (int i = 0; i < 5; ++i) DataManager::Instance().ChangeLevel();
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
    DataManager::Instance().HitDeadAddGold(3, 2);
    EXPECT_EQ(DataManager::Instance().Gold(), 20);
}

TEST(DataManager, EquippedIdsPastAShrunkCatalogueAreReset) {
    GameWorld world;
    world.Store().SetInt("EquipedHelmetId", 13);
    world.Store().SetInt("EquipedShieldId", 8);
    world.Store().SetInt("EquipedWeaponId", 20);  // weapons are not checked
    DataManager::Instance().Init();
    EXPECT_EQ(DataManager::Instance().HelmetId(), 0);
    EXPECT_EQ(world.Store().GetInt("EquipedHelmetId", -1), 0);
    EXPECT_EQ(DataManager::Instance().ShieldId(), 8);
    EXPECT_EQ(DataManager::Instance().WeaponId(), 20);
}
