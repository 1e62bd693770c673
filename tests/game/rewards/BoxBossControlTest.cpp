/*
 * Tests the box a boss drops, from its fall to the prizes it pays. Each test builds a BoxBattle at
 * a chosen level and shows the box through GameControl; most let it land and then open it with a
 * tap or a spear. The prizes are read back from the weapon counts, the reward panel and the battle
 * statistics. The box cannot be opened while it falls, so half a second is run before it is
 * touched.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Random.h"
#include "game/battle/GameControl.h"
#include "game/core/DataManager.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/rewards/BattleStatistics.h"
#include "game/rewards/BoxBossControl.h"
#include "game/rewards/BoxRewardControl.h"
#include "rewards/BoxFixture.h"

using box_test::BoxBattle;

namespace {

// Drops the box at `pos` and lets it land.
void DropAndLand(BoxBattle& battle, eng::Vec3 pos, bool isBetter = false) {
    GameControl::Instance->ShowBossBox(pos, isBetter);
    battle.Run(0.5);
}

eng::Vec2 BoxCentre(BoxBattle& battle) {
    // Reads the position afresh, 120 above the box's own point, because the box moves while it
    // falls.
    const eng::Vec3 p = battle.Box().GetObject()->Position();
    return {p.x, p.y + 120};
}

// A spear-tagged body where the box stands, as a throw arriving there would be.
eng::Object* SpearAt(BoxBattle& battle, eng::Vec2 at) {
    eng::Object* spear = battle.world.Scene().CreateObject("Spear");
    spear->SetTag("Weapon");
    spear->SetPosition({at.x, at.y, 0});
    auto* body = spear->AddComponent<eng::RigidBody2D>();
    // Without gravity the spear stays at the given point until it is destroyed.
    body->SetGravityScale(0);
    auto* collider = spear->AddComponent<eng::Collider2D>();
    collider->SetShape(eng::ColliderShape::Circle);
    collider->SetRadius(20);
    collider->SetIsTrigger(true);
    return spear;
}

}  // namespace

TEST(BoxBossControl, PiecesByLevel) {
    // The levels sit on both sides of each step: 49 and 50, 149 and 150.
    const std::pair<int, int> cases[] = {{2, 1}, {49, 1}, {50, 2}, {149, 2}, {150, 3}};
    for (auto [level, pieces] : cases) {
        BoxBattle battle(level);
        DropAndLand(battle, {200, -300, 0});
        const auto before = battle.Counts();
        battle.Tap(BoxCentre(battle));
        EXPECT_TRUE(battle.Box().IsOpened()) << "level " << level;
        EXPECT_EQ(battle.PiecesSince(before), pieces) << "level " << level;
        EXPECT_EQ(static_cast<int>(battle.Panel().IdList().size()), pieces) << "level " << level;
        EXPECT_EQ(BattleStatistics::Instance().ItemCount, pieces) << "level " << level;
    }
}

TEST(BoxBossControl, LevelTwoAlwaysGivesWeaponTwo) {
    BoxBattle battle(2);
    DropAndLand(battle, {200, -300, 0});
    battle.Tap(BoxCentre(battle));
    EXPECT_EQ(battle.Panel().IdList(), std::vector<int>{2});
    // Index 1 is weapon 2. The level 2 case above sees a rise of one piece, so a count of 0 here
    // means the weapon started at -1 and its first piece went into owning it.
    EXPECT_EQ(battle.Counts()[1], 0) << "owned, no spare piece";
    EXPECT_EQ(BattleStatistics::Instance().ItemNames, "Viper Spear");
}

TEST(BoxBossControl, TheBetterBoxDrawsOnlyItsFourWeapons) {
    eng::Random random(11);
    const std::vector<int> ids = BoxBossControl::DrawBetterWeapons(400, random);
    const std::set<int> seen(ids.begin(), ids.end());
    // Equality over 400 draws checks both ways: no other weapon turns up, and none of the four is
    // missing.
    EXPECT_EQ(seen, (std::set<int>{7, 8, 10, 12}));

    BoxBattle battle(150);
    DropAndLand(battle, {0, 0, 0}, true);
    battle.Tap(BoxCentre(battle));
    ASSERT_EQ(battle.Panel().IdList().size(), 3u);
    for (int id : battle.Panel().IdList()) EXPECT_TRUE(seen.count(id)) << id;
}

TEST(BoxBossControl, DropsInsideTheScreenAndLandsAHundredLower) {
    BoxBattle battle(3);
    const float w = AdjustScreenControl::TrueWidth(), h = AdjustScreenControl::TrueHeight();
    GameControl::Instance->ShowBossBox({w, h, 0}, false);  // died high and far right
    EXPECT_FALSE(battle.Box().IsCanTrigger()) << "still falling";
    battle.Run(0.5);
    const eng::Vec3 p = battle.Box().GetObject()->Position();
    // On a screen 1920 wide this is 960 - 100 = 860, although the box was asked for at 1920.
    EXPECT_FLOAT_EQ(p.x, w / 2 - 100);
    EXPECT_FLOAT_EQ(p.y, -100);
    EXPECT_FLOAT_EQ(battle.Box().GetObject()->LocalScale().x, 1);
    EXPECT_TRUE(battle.Box().IsCanTrigger());
}

TEST(BoxBossControl, ASpearOpensItOnlyOnceItHasLanded) {
    BoxBattle battle(3);
    GameControl::Instance->ShowBossBox({200, -300, 0}, false);
    battle.Frame();
    eng::Object* early = SpearAt(battle, BoxCentre(battle));
    battle.Run(0.1);
    EXPECT_FALSE(battle.Box().IsOpened()) << "a spear during the drop passes";
    // Removed before the box lands, or it could still be touching the box and open it in place of
    // the second spear.
    battle.world.Scene().Destroy(early);
    battle.Run(0.5);
    const auto before = battle.Counts();
    SpearAt(battle, BoxCentre(battle));
    battle.Run(0.1);
    EXPECT_TRUE(battle.Box().IsOpened());
    EXPECT_EQ(battle.PiecesSince(before), 1);
    EXPECT_FALSE(battle.Box().GetObject()->ActiveSelf());
}

TEST(BoxBossControl, ATapAndASpearInOneFrameOpenItOnce) {
    BoxBattle battle(3);
    DropAndLand(battle, {200, -300, 0});
    const auto before = battle.Counts();
    // The spear is placed without running a frame, so the frame inside Tap is the first to see
    // both.
    SpearAt(battle, BoxCentre(battle));
    battle.Tap(BoxCentre(battle));
    battle.Run(0.2);
    EXPECT_EQ(battle.PiecesSince(before), 1);
    EXPECT_EQ(battle.Panel().IdList().size(), 1u);
}

TEST(BoxBossControl, ATapBesideTheBoxLeavesItShut) {
    BoxBattle battle(3);
    DropAndLand(battle, {200, -300, 0});
    const eng::Vec2 c = BoxCentre(battle);
    battle.Tap({c.x - 400, c.y});
    EXPECT_FALSE(battle.Box().IsOpened());
    EXPECT_EQ(DataManager::Instance().Level(), 3);
}
