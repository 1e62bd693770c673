/*
 * Checks the equipment catalogue against the tables it loads and the lists it saves. A test that
 * needs a loaded catalogue builds a fresh GameWorld, puts tables or saved strings in place, calls
 * Start, then acts on the catalogue and reads the result back from it or from the store. That
 * order matters, because saved lists are fitted to the tables while Start runs. The catalogue and
 * DataManager are singletons shared by all the tests, so each test relies on its own world and
 * Start.
 */
#include <gtest/gtest.h>

#include <map>

#include "GameTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/equipment/EquipmentDataManager.h"

namespace {

EquipmentDataManager& Catalogue() { return EquipmentDataManager::Instance(); }

// Two weapon rows with Attack 100 and weights 1 and 3, and a heavy third row for other tests.
void WriteSmallTables(GameWorld& world, const std::string& weaponRows) {
    world.WriteTable("weapon", weaponRows);
    world.WriteTable("helmet", "1,Cap,1,0,0,1\n2,Hood,2,3,100,2\n3,Helm,1,5,200,3\n4,Crown,1,0,0,3");
    world.WriteTable("shield", "1,Buckler,1,1,0,a\n2,Round,2,1,100,b");
}

// Init fills the catalogue from the tables and the store, so both must be written before this
// runs. A second call after ReopenStore loads what was really saved.
void Start(GameWorld&) { DataManager::Instance().Init(); }

}  // namespace

TEST(EquipmentDataManager, FirstStartOwnsTheFirstOfEachAndNothingElse) {
    GameWorld world;
    Start(world);
    const auto& weapons = Catalogue().WeaponSaveData.DataList;
    ASSERT_EQ(weapons.size(), 14u);
    EXPECT_EQ(weapons[0].Count, 0);
    EXPECT_EQ(weapons[0].Level, 1);
    // A count of -1 means not owned, while 0 means owned with no spare pieces.
    for (std::size_t i = 1; i < weapons.size(); ++i) EXPECT_EQ(weapons[i].Count, -1) << i;
    EXPECT_TRUE(Catalogue().IsHasHelmet(1));
    EXPECT_FALSE(Catalogue().IsHasHelmet(2));
    EXPECT_TRUE(Catalogue().IsHasShield(1));
    EXPECT_EQ(Catalogue().TotalHelmetCount, 12);
    EXPECT_EQ(Catalogue().TotalShieldCount, 8);
    EXPECT_EQ(world.Store().GetString("WeaponData").substr(0, 45), R"({"DataList":[{"Id":1,"Level":1,"Count":0},{"I)");
    EXPECT_EQ(world.Store().GetString("NewWeaponTag"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_FALSE(Catalogue().IsShowNewTagWeapon());
}

TEST(EquipmentDataManager, GrantingPiecesOwnsThenCounts) {
    GameWorld world;
    Start(world);
    Catalogue().WeaponAddCount(5, 1);
    EXPECT_EQ(Catalogue().FindWeapon(5)->Count, 0);
    EXPECT_TRUE(Catalogue().IsShowNewTagWeapon(5));
    // Weapon 5 goes from 0 to 2, while weapon 6 goes from -1 to 0 because its first piece is spent
    // on owning it.
    Catalogue().WeaponAddCount(std::vector<int>{5, 5, 6}, 1);  // a weapon listed twice gets both
    EXPECT_EQ(Catalogue().FindWeapon(5)->Count, 2);
    EXPECT_EQ(Catalogue().FindWeapon(6)->Count, 0);
    world.ReopenStore();
    Start(world);
    EXPECT_EQ(Catalogue().FindWeapon(5)->Count, 2);
    EXPECT_TRUE(Catalogue().IsShowNewTagWeapon(6));
}

TEST(EquipmentDataManager, LevelUpNeedsBothPiecesAndGold) {
    GameWorld world;
    Start(world);
    // The reference points into the catalogue's own list, so writing through it sets the stock and
    // reading it shows what WeaponLevelUp did. Another Start could rebuild the list and leave it
    // dangling.
    WeaponData& w = *Catalogue().FindWeapon(2);
    w = {2, 2, 4};
    DataManager::Instance().ChangeGold(200);
    EXPECT_TRUE(Catalogue().WeaponLevelUp(2));
    EXPECT_EQ(w.Level, 3);
    EXPECT_EQ(w.Count, 0);
    EXPECT_EQ(DataManager::Instance().Gold(), 0);

    // Each row falls one short of its price: 3 of 4 pieces, 199 of 200 gold, 1 of 2 pieces, 15 of
    // 16 pieces, 799 of 800 gold. A refusal must take neither pieces nor gold.
    const struct {
        int level, pieces, gold;
    } refused[] = {{2, 3, 200}, {2, 4, 199}, {1, 1, 1000}, {4, 15, 5000}, {4, 16, 799}};
    for (auto c : refused) {
        w = {2, c.level, c.pieces};
        // ChangeGold adds a difference, so passing the target less the current gold sets the exact
        // amount.
        DataManager::Instance().ChangeGold(c.gold - DataManager::Instance().Gold());
        EXPECT_FALSE(Catalogue().WeaponLevelUp(2)) << c.level << " " << c.pieces;
        EXPECT_EQ(w.Level, c.level);
        EXPECT_EQ(w.Count, c.pieces);
        EXPECT_EQ(DataManager::Instance().Gold(), c.gold);
    }
}

TEST(EquipmentDataManager, UpgradeCostsAndMaxLevel) {
    const int pieces[] = {2, 4, 8, 16};
    const int gold[] = {50, 200, 400, 800};
    for (int level = 1; level <= 4; ++level) {
        // The price is for leaving a level: going from 1 to 2 costs 2 pieces and 50 gold, from 4
        // to 5 it costs 16 and 800.
        EXPECT_EQ((WeaponData{1, level, 0}.LevelUpNeedCount()), pieces[level - 1]);
        EXPECT_EQ(EquipmentDataManager::WeaponLevelUpNeedGold[level - 1], gold[level - 1]);
    }
    // Level 5 is the top for an ordinary weapon, while 13 and 14 count as full at level 1,
    // whatever pieces they hold.
    EXPECT_TRUE((WeaponData{1, 5, 99}.IsMaxLevel()));
    EXPECT_TRUE((WeaponData{13, 1, 99}.IsMaxLevel()));
    EXPECT_TRUE((WeaponData{14, 1, 99}.IsMaxLevel()));
}

TEST(EquipmentDataManager, SpecialWeaponsNeverShowTheLevelUpMark) {
    GameWorld world;
    Start(world);
    DataManager::Instance().ChangeGold(100000);
    *Catalogue().FindWeapon(13) = {13, 1, 50};
    *Catalogue().FindWeapon(14) = {14, 1, 50};
    // The gold and the 50 pieces would cover any upgrade price, so only the max-level rule can be
    // keeping the mark away.
    EXPECT_FALSE(Catalogue().IsShowCanLevelUpTag());
    *Catalogue().FindWeapon(3) = {3, 1, 2};
    EXPECT_TRUE(Catalogue().IsShowCanLevelUpTag());
}

TEST(EquipmentDataManager, DamageAndChanceByLevel) {
    GameWorld world(false);
    WriteSmallTables(world, "1,A,100,1,10|20|30|40|50,1,x {0} y\n2,B,25,3,0|0|0|0|5,2,");
    Start(world);
    const int damage[] = {100, 110, 120, 130, 140};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(Catalogue().GetOneWeaponDamage(1, level), damage[level - 1]) << level;
        EXPECT_EQ(Catalogue().GetOneWeaponEffectProbability(1, level), level * 10);
    }
    // Level 5 gives 25 * 1.4 = 35. Cutting the step of 2.5 down to 2 at each level would end at
    // 33, so the fraction must survive to the end.
    EXPECT_EQ(Catalogue().GetOneWeaponDamage(2, 5), 35);
    Catalogue().FindWeapon(1)->Level = 3;
    EXPECT_EQ(Catalogue().GetOneWeaponDamage(1, -1), 120);  // negative: the current level
    // The text takes the chance of the level asked for, 20 at level 2, not that of the current
    // level 3.
    EXPECT_EQ(Catalogue().GetWeaponConfigData(1).GetEffectDesc(2), "x 20% y");
}

TEST(EquipmentDataManager, WeightedDrawsFollowWeightsAndSkipZero) {
    GameWorld world(false);
    WriteSmallTables(world, "1,A,10,1,0|0|0|0|0,1,\n2,B,10,3,0|0|0|0|0,1,\n3,C,10,0,0|0|0|0|0,1,");
    Start(world);
    std::map<int, int> seen;
    // One call draws 4000 ids and also adds the pieces to the catalogue, which the count check
    // below relies on.
    for (int id : Catalogue().GetWeaponOpenBox(4000, 1)) ++seen[id];
    EXPECT_EQ(seen.count(3), 0u);
    // Weights 1 and 3 give weapon 2 a share of 3/4. Over 4000 draws the standard deviation is
    // about 0.007, so a margin of 0.03 is rarely missed by chance.
    EXPECT_NEAR(seen[2] / 4000.0, 0.75, 0.03);
    EXPECT_EQ(Catalogue().FindWeapon(2)->Count, seen[2] - 1);  // the first piece only makes it owned
}

TEST(EquipmentDataManager, SavedListsAreFittedToTheTables) {
    GameWorld world(false);
    WriteSmallTables(world, "1,A,10,1,0|0|0|0|0,1,\n2,B,10,3,0|0|0|0|0,1,\n3,C,10,3,0|0|0|0|0,1,");
    // Saved when the table had two rows, weapon 2 at level 4 with 7 pieces.
    world.Store().SetString("WeaponData", R"({"DataList":[{"Id":1,"Level":2,"Count":3},{"Id":2,"Level":4,"Count":7}]})");
    // Five records meet four table rows, and the first says not owned, so both the trimming and
    // the starter rule are tried.
    world.Store().SetString("HelmetData", R"({"DataList":[{"Id":1,"Count":-1},{"Id":2,"Count":0},{"Id":3,"Count":0},{"Id":4,"Count":0},{"Id":5,"Count":0}]})");
    world.Store().SetString("NewHelmetTag", "0,2");
    Start(world);
    const auto& w = Catalogue().WeaponSaveData.DataList;
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[1].Level, 4);
    EXPECT_EQ(w[1].Count, 7);
    EXPECT_EQ(w[2].Count, -1);
    const auto& h = Catalogue().HelmetSaveData.DataList;
    ASSERT_EQ(h.size(), 4u);     // trimmed from the end
    EXPECT_EQ(h[0].Count, 0);    // the first helmet is always owned
    EXPECT_EQ(world.Store().GetString("NewHelmetTag"), "0,2,0,0");
    EXPECT_NE(world.Store().GetString("WeaponData").find(R"({"Id":3,"Level":1,"Count":-1})"), std::string::npos);
}

TEST(EquipmentDataManager, UnreadableSavedListIsKeptAsideAndRebuilt) {
    GameWorld world;
    world.Store().SetString("WeaponData", "{not json");
    Start(world);
    EXPECT_EQ(Catalogue().WeaponSaveData.DataList.size(), 14u);
    EXPECT_EQ(Catalogue().FindWeapon(1)->Count, 0);
    // The unreadable text is kept word for word under a second key, so the rebuild doesn't wipe
    // out what was saved.
    EXPECT_EQ(world.Store().GetString("WeaponData.damaged"), "{not json");
}

TEST(EquipmentDataManager, HelmetMarks) {
    GameWorld world(false);
    WriteSmallTables(world, "1,A,10,1,0|0|0|0|0,1,");
    Start(world);
    EXPECT_TRUE(Catalogue().IsShowNewTagHelmet(1));   // condition 0 of defeats is met at once
    EXPECT_FALSE(Catalogue().IsShowNewTagHelmet(2));  // needs 3 head shots
    for (int i = 0; i < 3; ++i) DataManager::Instance().AddEnemyCountEnemyCountHeatshot();
    EXPECT_TRUE(Catalogue().IsShowNewTagHelmet(2));
    // A tag of 2 keeps the mark off although the head shot condition is still met.
    Catalogue().ChangeHelmetTag(2, 2);                // seen on the list
    EXPECT_FALSE(Catalogue().IsShowNewTagHelmet(2));
    EXPECT_FALSE(Catalogue().IsShowNewTagHelmet(4));  // the gold helmet shows only when granted
    Catalogue().HelmetAddCount(4, 1);
    EXPECT_TRUE(Catalogue().IsShowNewTagHelmet(4));
    EXPECT_TRUE(Catalogue().IsHasHelmet(4));
}

TEST(EquipmentDataManager, BadTableRowIsALoadErrorNamingTheLineAndField) {
    const std::pair<const char*, const char*> cases[] = {
        {"-- weapons\n1,A,10,1,0|0|0|0,1,", "Config/weapon.txt line 2, field 5 (EffectPro): needs five values"},
        {"1,A,10,1,0|0|0|0|0,1,\n2,B,10,1,0|0|x|0|0,1,", "Config/weapon.txt line 2, field 5 (EffectPro): not an integer: \"x\""},
        {"1,A,10,1,0|0|0|0|0,1,\n2,B,ten,1,0|0|0|0|0,1,", "Config/weapon.txt line 2, field 3 (Attack): not an integer"},
    };
    for (auto [rows, says] : cases) {
        GameWorld world(false);
        WriteSmallTables(world, rows);
        try {
            Start(world);
            ADD_FAILURE() << "loaded " << rows;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

TEST(EquipmentDataManager, ShippedTablesKeepTheirFixedRoles) {
    GameWorld world;
    Start(world);
    EXPECT_EQ(Catalogue().GetWeaponConfigData(13).Weight, 0);
    EXPECT_EQ(Catalogue().GetWeaponConfigData(14).Weight, 0);
    EXPECT_GT(Catalogue().GetWeaponConfigData(2).Weight, 0);
    // The pointer difference is the row's index, so ids must run 1, 2, 3 in table order without
    // gaps.
    for (auto& row : Catalogue().WeaponConfigDataList()) EXPECT_EQ(row.Id, &row - &Catalogue().WeaponConfigDataList()[0] + 1);
    EXPECT_EQ(Catalogue().GetShieldConfigData(7).Gold, 0);
    EXPECT_EQ(Catalogue().GetShieldConfigData(8).Gold, 0);
}

TEST(EquipmentDataManager, DamagedTagListsAreKeptAsideAndReadAsZeros) {
    // A bad entry turns to 0 by itself and its neighbours keep their places, as in 1,x,2. An empty
    // entry, 7, -1 and a number too big for an int are all bad, and short lists are filled with
    // zeros to the 14 weapons.
    const struct {
        const char* saved;
        const char* reads;
    } cases[] = {
        {"--1", "0,0,0,0,0,0,0,0,0,0,0,0,0,0"},  // a comment line of the tables' format
        {"1,x,2", "1,0,2,0,0,0,0,0,0,0,0,0,0,0"},
        {"1,,7,-1", "1,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {",", "0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
        {"99999999999999999999", "0,0,0,0,0,0,0,0,0,0,0,0,0,0"},
    };
    for (auto c : cases) {
        GameWorld world;
        world.Store().SetString("NewWeaponTag", c.saved);
        Start(world);
        EXPECT_EQ(world.Store().GetString("NewWeaponTag"), c.reads) << c.saved;
        EXPECT_EQ(world.Store().GetString("NewWeaponTag.damaged"), c.saved);
        Catalogue().WeaponAddCount(3, 1);  // the marks work on
        EXPECT_TRUE(Catalogue().IsShowNewTagWeapon(3)) << c.saved;
    }
}

TEST(EquipmentDataManager, OwnedPiecesSurviveWrongTypesInTheSavedList) {
    // Quoted numbers are read as numbers, 4294967296 (2^32) is held at INT_MAX instead of wrapping
    // to 0, level 9 comes down to 5, and 2.5 pieces become 2. In the last row the second record
    // carries id 7, and weapon 2 ends up at level 1 and not owned.
    const struct {
        const char* saved;
        int level, count;  // of weapon 2
    } cases[] = {
        {R"({"DataList":[{"Id":1,"Level":1,"Count":"0"},{"Id":2,"Level":"3","Count":"5"}]})", 3, 5},
        {R"({"DataList":[{"Id":1,"Level":1,"Count":0},{"Id":2,"Level":2,"Count":4294967296}]})", 2, INT_MAX},
        {R"({"DataList":[{"Id":1,"Level":1,"Count":0},{"Id":2,"Level":9,"Count":2.5}]})", 5, 2},
        {R"({"DataList":[{"Id":1,"Level":1,"Count":-1},{"Id":7,"Level":0,"Count":-9}]})", 1, -1},
    };
    for (auto c : cases) {
        GameWorld world;
        world.Store().SetString("WeaponData", c.saved);
        Start(world);
        EXPECT_EQ(Catalogue().FindWeapon(1)->Count, 0) << c.saved;  // the starter weapon stays owned
        EXPECT_EQ(Catalogue().FindWeapon(2)->Level, c.level) << c.saved;
        EXPECT_EQ(Catalogue().FindWeapon(2)->Count, c.count) << c.saved;
        EXPECT_EQ(world.Store().GetString("WeaponData.damaged"), c.saved);
        Catalogue().WeaponAddCount(2, 1);  // a full count stays full
        // One more piece lifts a count of -1 to 0, but must leave INT_MAX as it is, where a plain
        // addition would overflow.
        EXPECT_GE(Catalogue().FindWeapon(2)->Count, c.count == INT_MAX ? INT_MAX : 0);
    }
}

TEST(EquipmentDataManager, ASavedListThatHoldsNoRecordIsKeptAsideAndRebuilt) {
    // All five are valid JSON, yet none has a record under DataList, so they must end the same way
    // as unreadable text.
    for (const char* saved : {R"({"DataList":[]})", R"({"DataList":{}})", "[]", "null", R"({"List":[1]})"}) {
        GameWorld world;
        world.Store().SetString("HelmetData", saved);
        world.Store().SetString("WeaponData", saved);
        Start(world);
        EXPECT_EQ(Catalogue().FindWeapon(1)->Count, 0) << saved;
        EXPECT_TRUE(Catalogue().IsHasHelmet(1)) << saved;
        EXPECT_EQ(world.Store().GetString("WeaponData.damaged"), saved);
        EXPECT_EQ(world.Store().GetString("HelmetData.damaged"), saved);
    }
}

TEST(EquipmentDataManager, HugeTableNumbersStayInRange) {
    GameWorld world(false);
    // The two large weights sum to 4294967294, beyond a 32-bit int, so the draw needs a wider
    // total. The negative weight must count as 0 and not reduce that total.
    WriteSmallTables(world, "1,A,2147483647,2147483647,0|0|0|0|0,1,\n2,B,-2147483648,2147483647,0|0|0|0|0,1,\n"
                            "3,C,10,-5,0|0|0|0|0,1,");
    Start(world);
    // Level 5 multiplies the attack by 1.4, which passes either end of int here, so the damage
    // stops at the limit.
    EXPECT_EQ(Catalogue().GetOneWeaponDamage(1, 5), INT_MAX);
    EXPECT_EQ(Catalogue().GetOneWeaponDamage(2, 5), INT_MIN);
    EXPECT_EQ(Catalogue().GetWeaponConfigData(3).Weight, 0);
    std::map<int, int> seen;
    for (int id : Catalogue().GetWeaponOpenBox(200, 1)) ++seen[id];
    EXPECT_EQ(seen.count(3), 0u);
    // Equal weights give each weapon about 100 of the 200 draws, and 50 lies some seven standard
    // deviations below that.
    EXPECT_GT(seen[1], 50);
    EXPECT_GT(seen[2], 50);
}
