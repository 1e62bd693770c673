/*
 * Drives the boss box's reward panel inside a headless game, with the video service set to
 * succeed, fail or be cancelled. Show reveals the given weapon ids one after another; only then
 * can a touch close the panel or a video double the reward. The panel shows what was granted
 * beforehand, so the tests count pieces from after the grant and expect only a watched video to
 * add more. Game state sits in singletons, so each case builds its own battle.
 */
#include <gtest/gtest.h>

#include "engine/platform/AnswerPolicy.h"
#include "engine/platform/LocalAdService.h"
#include "game/battle/GameControl.h"
#include "game/core/DataManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/rewards/BattleStatistics.h"
#include "game/rewards/BoxRewardControl.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/rewards/BoxRewardIcon.h"
#include "rewards/BoxFixture.h"

using box_test::BoxBattle;

namespace {

// In seconds. The waits below are built from these two, so n items are out after 1.0 + 1.2 n:
// three of them at 4.6 s.
constexpr double kOpen = 1.0;    // the box's opening animation
constexpr double kReveal = 1.2;  // one item's reveal

bool Shown(const eng::Ref<eng::Object>& obj) { return obj && obj->ActiveInHierarchy(); }

// A boss box of `ids` at `level`, granted as the dropped box grants it, revealed to the end
// and with the buttons up and a video loaded.
struct RevealedBox {
    // Runs 5.7 s for one item: 1.0 opening, 1.2 reveal and 3.5 to spare for the buttons and the
    // video to load. The longer the id list, the longer the wait.
    RevealedBox(int level, std::vector<int> ids) : battle(level) {
        EquipmentDataManager::Instance().WeaponAddCount(ids, 1);
        // Counted after the grant, so PiecesSince(before) sees only what the panel itself adds.
        // Taken earlier, it would include the box's own pieces.
        before = battle.Counts();
        battle.Panel().Show(ids, true, false);
        battle.Run(kOpen + kReveal * static_cast<double>(ids.size()) + 3.5);
    }
    BoxRewardControl& panel() { return battle.Panel(); }
    BoxBattle battle;
    std::vector<int> before;
};

}  // namespace

TEST(BoxRewardControl, SmallCellsLineUpCentredThenStartASecondRow) {
    BoxBattle battle(3);
    // Eleven is one more than a row holds, so the last cell shows where a new row begins.
    const std::vector<int> ids(11, 1);
    battle.Panel().Show(ids, false, false);
    battle.Run(kOpen + kReveal * 11 + 0.5);
    const auto& cells = battle.Panel().CellDownList();
    ASSERT_EQ(cells.size(), 11u);
    for (int i = 0; i < 10; ++i) {
        const eng::Vec3 p = cells[i]->GetObject()->LocalPosition();
        // Ten cells 100 apart run from -450 to 450, which centres the full row on 0.
        EXPECT_NEAR(p.x, i * 100 - 450, 0.01) << "cell " << i;
        EXPECT_NEAR(p.y, 0, 0.01) << "cell " << i;
    }
    const eng::Vec3 eleventh = cells[10]->GetObject()->LocalPosition();
    // The second row starts under the first cell rather than being centred on its own single cell.
    EXPECT_NEAR(eleventh.x, -450, 0.01);
    EXPECT_NEAR(eleventh.y, -100, 0.01);
}

TEST(BoxRewardControl, ATouchDuringTheRevealDoesNothing) {
    BoxBattle battle(3);
    battle.Panel().Show({1, 2, 3}, true, false);
    // 1.0 + 1.8 = 2.8 s: the second of three items is half revealed.
    battle.Run(kOpen + kReveal * 1.5);
    battle.Tap({0, 0});
    battle.Run(0.1);
    EXPECT_TRUE(battle.Panel().IsShowing());
    EXPECT_FALSE(battle.Panel().IsPlayEnd());
    EXPECT_EQ(DataManager::Instance().Level(), 3);
}

TEST(BoxRewardControl, CollectingABossBoxWinsTheLevel) {
    RevealedBox box(3, {4});
    ASSERT_TRUE(box.panel().IsPlayEnd());
    EXPECT_TRUE(Shown(box.panel().BtnObj));
    // For a boss box, closing is what ends the round and moves the level on from 3 to 4.
    box.battle.Tap({600, 300});  // anywhere but the double button
    EXPECT_FALSE(box.panel().IsShowing());
    EXPECT_EQ(DataManager::Instance().Level(), 4);
    EXPECT_FALSE(GameControl::Instance->IsStart);
    EXPECT_EQ(box.battle.PiecesSince(box.before), 0) << "closing takes nothing back and adds nothing";
}

// The fixture is rebuilt for each policy, as a doubled panel or a changed weapon count would carry
// over. Ids 3 and 5 doubled give one more piece each, so 2 pieces and 4 ids; a failed or cancelled
// video leaves 0 and 2.
TEST(BoxRewardControl, TheVideoDoublesOnlyWhenWatchedToTheEnd) {
    struct Case {
        eng::AnswerPolicy policy;
        int pieces;
        size_t revealed;
    };
    const Case cases[] = {{eng::AnswerPolicy::Succeed, 2, 4}, {eng::AnswerPolicy::Fail, 0, 2}, {eng::AnswerPolicy::Cancel, 0, 2}};
    for (const Case& c : cases) {
        RevealedBox box(3, {3, 5});
        box.battle.Ads().SetPolicy(c.policy);
        ASSERT_TRUE(box.battle.Ads().IsRewardedReady(box.battle.Ads().GetConfig().ids.rewardedUnit));
        box.panel().OnClickDouble();
        // Were this press counted too, the success case would end with more than 2 pieces.
        box.panel().OnClickDouble();  // a second press while the video plays
        EXPECT_FALSE(box.panel().IsPlayEnd()) << "no closing while the video plays";
        // 15.4 s: 12 for the video, 2.4 for the two repeated items and 1 to spare.
        box.battle.Run(12 + kReveal * 2 + 1);
        EXPECT_EQ(box.battle.PiecesSince(box.before), c.pieces) << static_cast<int>(c.policy);
        EXPECT_EQ(box.panel().IdList().size(), c.revealed) << static_cast<int>(c.policy);
        EXPECT_EQ(box.panel().IsUseDouble(), c.pieces > 0) << static_cast<int>(c.policy);
        EXPECT_TRUE(box.panel().IsPlayEnd()) << "closable afterwards";
        EXPECT_EQ(BattleStatistics::Instance().IsItemRewarded, c.pieces > 0);
    }
}

TEST(BoxRewardControl, ADoubledRewardIsNeverDoubledAgain) {
    RevealedBox box(3, {6});
    box.battle.Ads().SetPolicy(eng::AnswerPolicy::Succeed);
    box.panel().OnClickDouble();
    box.battle.Run(12 + kReveal + 1);
    ASSERT_TRUE(box.panel().IsUseDouble());
    EXPECT_FALSE(Shown(box.panel().DoubleBtnObj));
    box.panel().OnClickDouble();
    // The answer is delivered directly, without a video, so the panel itself must ignore it once
    // doubled. The total stays at one extra piece.
    box.panel().DoubleCallBack(true);  // a late answer from the network
    box.battle.Run(12);
    EXPECT_EQ(box.battle.PiecesSince(box.before), 1);
    EXPECT_EQ(box.panel().IdList(), (std::vector<int>{6, 6}));
}

TEST(BoxRewardControl, TheDoubleButtonIsCoveredWhileNoVideoIsReady) {
    RevealedBox box(3, {4});
    BoxRewardControl& panel = box.panel();
    box.battle.Ads().SetPolicy(eng::AnswerPolicy::Fail);
    EXPECT_FALSE(Shown(panel.DoubleBtnCoverObj));
    panel.OnClickDouble();
    // Stops on the frame the failure arrives, at most 15 s in at 60 frames a second. A fixed wait
    // could run past the short time in which the next video is loading and the cover is up.
    for (int i = 0; i < 60 * 15 && !panel.IsPlayEnd(); ++i) box.battle.Frame();
    ASSERT_TRUE(panel.IsPlayEnd()) << "the failed video answered";
    box.battle.Frame();
    EXPECT_TRUE(Shown(panel.DoubleBtnCoverObj)) << "the next video is still loading";
    // The cover is only the look; the collider has to be off as well for the button to take no
    // touch.
    EXPECT_FALSE(panel.DoubleBtnBc2D->Enabled());
    box.battle.Run(2.5);
    EXPECT_FALSE(Shown(panel.DoubleBtnCoverObj));
    EXPECT_TRUE(panel.DoubleBtnBc2D->Enabled()) << "a failed video may be tried again";
}

TEST(BoxRewardControl, LevelTwoShowsTheTipAndTheFirstTouchBringsTheButtons) {
    RevealedBox box(2, {2});
    BoxRewardControl& panel = box.panel();
    EXPECT_TRUE(Shown(panel.TipObj));
    EXPECT_FALSE(Shown(panel.BtnObj));
    box.battle.Tap({0, 0});
    EXPECT_TRUE(panel.IsShowing()) << "the touch hides the tip, it does not close";
    box.battle.Run(0.3);
    EXPECT_FALSE(Shown(panel.TipObj));
    EXPECT_TRUE(Shown(panel.BtnObj));
    EXPECT_TRUE(Shown(panel.DoubleBtnObj));
}

TEST(BoxRewardControl, TheBetterBoxOpensInItsOwnLook) {
    BoxBattle battle(80);
    BoxRewardControl& panel = battle.Panel();
    panel.Show({7}, true, true);
    battle.Run(0.5);
    for (auto* sr : {panel.BoxBetterSr1.Get(), panel.BoxBetterSr2.Get()}) EXPECT_TRUE(sr->GetObject()->ActiveInHierarchy());
    for (auto* sr : {panel.BoxSr1.Get(), panel.BoxSr2.Get()}) EXPECT_FALSE(sr->GetObject()->ActiveInHierarchy());
    // Shown again over the open panel, so the look must be chosen anew on every Show and not kept
    // from the last box.
    panel.Show({7}, false, false);
    for (auto* sr : {panel.BoxSr1.Get(), panel.BoxSr2.Get()}) EXPECT_TRUE(sr->GetObject()->ActiveInHierarchy());
}

TEST(BoxRewardControl, RareWeaponsTurnTheirRays) {
    BoxBattle battle(3);
    battle.Panel().Show({1, 7}, false, false);
    // At 1.1 s the icon holds weapon 1; one reveal later, at 2.3 s, the same icon holds weapon 7.
    battle.Run(kOpen + 0.1);
    BoxRewardIcon& icon = *battle.Panel().CellIcon;
    EXPECT_FALSE(Shown(icon.LightTrans)) << "weapon 1 is common";
    battle.Run(kReveal);
    EXPECT_TRUE(Shown(icon.LightTrans)) << "weapon 7 is rare";
    const float angle = icon.LightTrans->LocalRotation().z;
    battle.Run(0.5);
    EXPECT_NE(icon.LightTrans->LocalRotation().z, angle);
}
