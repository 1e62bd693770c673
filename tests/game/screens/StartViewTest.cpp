/*
 * Checks the start screen, which also serves as the top bar in battle: the gold display, the move
 * between menu and battle, the marks on the equipment button and the groups hidden for other
 * screens. Gold changes go in through DataManager, and the tests read what the view shows of them.
 * Gains count up and losses show at once, while EnterOrExitGame slides and scales the parts over
 * half a second. So the tests look both during a move and just after it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "GameTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/backdrop/BgControl.h"
#include "game/core/DataManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"
#include "game/screens/StartViewHeadShot2.h"

TEST(StartView, GoldGainsCountUpAndLossesShowAtOnce) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_NE(StartView::Instance, nullptr);
    DataManager::Instance().ChangeGold(100);
    // The balance is already 100 here; only the display lags behind and counts up to it, done by
    // 0.55 s.
    EXPECT_EQ(StartView::Instance->ShownGold(), 0);
    game.RunSeconds(0.25);
    EXPECT_GT(StartView::Instance->ShownGold(), 0);
    EXPECT_LT(StartView::Instance->ShownGold(), 100);
    game.RunSeconds(0.3);
    EXPECT_EQ(StartView::Instance->ShownGold(), 100);

    // 100 - 500 would be -400, but the balance stops at 0.
    DataManager::Instance().ChangeGold(-500);  // more than the balance: 0, shown at once
    EXPECT_EQ(DataManager::Instance().Gold(), 0);
    EXPECT_EQ(StartView::Instance->ShownGold(), 0);
}

TEST(StartView, AGainAtTheTopOfTheBalanceCountsUpToIt) {
    GameWorld world;
    // Only 10 below the largest int, so adding 1000 would overflow; the balance has to stop at
    // INT_MAX. The display must land on that exact number, which a float cannot hold: it would
    // round to 2147483648.
    world.Store().SetInt("Gold", INT_MAX - 10);
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_NE(StartView::Instance, nullptr);
    DataManager::Instance().ChangeGold(1000);
    game.RunSeconds(0.6);
    EXPECT_EQ(DataManager::Instance().Gold(), INT_MAX);
    EXPECT_EQ(StartView::Instance->ShownGold(), INT_MAX);
}

namespace {

// The started game on its start screen, with the screen's parts at hand.
struct Menu {
    Menu() {
        game = std::make_unique<StartedGame>(world);
        EXPECT_TRUE(game->RunUntilLoaded());
        view = StartView::Instance;
        game->RunSeconds(0.1);  // its first frames: the title's resting place is read
    }
    // Each prompt is a child of GoldAddTrans and stays there through the waits used below, so the
    // number counts the prompts made so far.
    int Prompts() const { return static_cast<int>(view->GoldAddTrans->Children().size()); }
    // Relies on the play button being the first child of its group; another child put before it
    // would be read instead.
    bool PlayButtonEnabled() const {
        return view->RightBottomTrans->Children().front()->GetComponent<eng::Button>()->Interactable();
    }
    static float W() { return AdjustScreenControl::TrueWidth(); }
    static float H() { return AdjustScreenControl::TrueHeight(); }

    GameWorld world;
    std::unique_ptr<StartedGame> game;
    StartView* view = nullptr;
};

// Positions are local, measured from the centre of the parent, so the left edge is -W / 2 and the
// top is H / 2.
void ExpectAt(const eng::Object& obj, float x, float y) {
    EXPECT_NEAR(obj.LocalPosition().x, x, 0.01f) << obj.Name();
    EXPECT_NEAR(obj.LocalPosition().y, y, 0.01f) << obj.Name();
}

}  // namespace

TEST(StartView, NoGainWritesTheTotalAtOnceWithoutAPrompt) {
    Menu menu;
    DataManager::Instance().ChangeGold(40);
    // 0.15 s is inside the count-up, so a change of 0 must also cut that short and show the full
    // 40 at once. The loss then shows 25.
    menu.game->RunSeconds(0.15);
    for (int delta : {0, -15}) {
        DataManager::Instance().ChangeGold(delta);
        EXPECT_EQ(menu.view->ShownGold(), DataManager::Instance().Gold()) << delta;
        EXPECT_EQ(menu.view->GoldTxt->GetText(), std::to_string(DataManager::Instance().Gold())) << delta;
        // Longer than the 0.3 s a prompt can be held back, so a wrongly made one would have
        // appeared by now.
        menu.game->RunSeconds(0.35);
        EXPECT_EQ(menu.Prompts(), 1) << delta << ": only the gain's";
    }
}

TEST(StartView, AGainCloseBehindAnotherWaitsForItsPrompt) {
    Menu menu;
    DataManager::Instance().ChangeGold(3);
    EXPECT_EQ(menu.Prompts(), 1) << "the first comes at once";
    menu.game->RunSeconds(0.05);
    DataManager::Instance().ChangeGold(20);
    // 0.28 s after the second gain but 0.33 s after the first, which shows that the wait runs from
    // the second. The next step takes it to 0.32 s.
    menu.game->RunSeconds(0.28);
    EXPECT_EQ(menu.Prompts(), 1) << "the second waits 0.3 s";
    menu.game->RunSeconds(0.04);
    EXPECT_EQ(menu.Prompts(), 2);
    EXPECT_EQ(menu.view->GoldAddTrans->Children().back()->Find("Amount")->GetComponent<eng::Text>()->GetText(), "+20");
    // Well apart, a gain prompts at once again.
    menu.game->RunSeconds(0.5);
    DataManager::Instance().ChangeGold(5);
    EXPECT_EQ(menu.Prompts(), 3);
}

TEST(StartView, EnteringABattleFoldsTheMenuIntoTheTopBarAndLeavingUnfoldsIt) {
    Menu menu;
    StartView& v = *menu.view;
    // The title's height is read from the scene, so the test checks its shift and not a fixed
    // place.
    const float titleY = v.TitleTrans->LocalPosition().y;
    ExpectAt(*v.GoldTrans, 138 - Menu::W() / 2, Menu::H() / 2 - 138);
    EXPECT_FALSE(v.TopMiddleTrans->ActiveSelf());

    v.EnterOrExitGame(true);
    EXPECT_FALSE(menu.PlayButtonEnabled()) << "no second start while the first folds";
    EXPECT_EQ(v.MaxScoreTxt->GetText(), "");
    EXPECT_FALSE(v.AdsBtnParentObj->ActiveSelf());
    EXPECT_FALSE(v.GDPRTipParentObj->ActiveSelf());
    menu.game->RunSeconds(0.55);
    // The gold slides from 138 to 70 units off the corner. On a width of 1280, x goes from -502 to
    // -570.
    ExpectAt(*v.GoldTrans, 70 - Menu::W() / 2, Menu::H() / 2 - 70);
    // Compared with its own x, so only the height is checked.
    ExpectAt(*v.SkinBtnTrans, v.SkinBtnTrans->LocalPosition().x, Menu::H() / 2 - 70);
    ExpectAt(*v.TitleTrans, 0, titleY + 450);
    for (const eng::Object* obj : {v.GoldTrans.Get(), v.LevelTrans.Get(), v.SkinBtnTrans.Get()})
        EXPECT_FLOAT_EQ(obj->LocalScale().x, 0.72f) << obj->Name();
    // These fold away by shrinking to 0 and stay active, so their scale is what tells.
    for (const eng::Object* obj : {v.RightBottomTrans.Get(), v.SetBtnobj.Get(), v.DailyTaskTrans.Get()})
        EXPECT_FLOAT_EQ(obj->LocalScale().x, 0) << obj->Name();
    EXPECT_TRUE(v.TopMiddleTrans->ActiveSelf());

    // Starts a streak in the battle, so that leaving has one to end.
    v.ShowHeadShot();
    v.EnterOrExitGame(false);
    EXPECT_FALSE(v.TopMiddleTrans->ActiveSelf());
    EXPECT_FALSE(v.HeadShot2->GetObject()->ActiveSelf()) << "leaving ends the streak";
    menu.game->RunSeconds(0.55);
    ExpectAt(*v.GoldTrans, 138 - Menu::W() / 2, Menu::H() / 2 - 138);
    ExpectAt(*v.SkinBtnTrans, v.SkinBtnTrans->LocalPosition().x, Menu::H() / 2 - 138);
    ExpectAt(*v.TitleTrans, 0, titleY);
    for (const eng::Object* obj : {v.GoldTrans.Get(), v.LevelTrans.Get(), v.RightBottomTrans.Get(), v.SetBtnobj.Get()})
        EXPECT_FLOAT_EQ(obj->LocalScale().x, 1) << obj->Name();
    EXPECT_TRUE(menu.PlayButtonEnabled());
    EXPECT_TRUE(v.GDPRTipParentObj->ActiveSelf());
}

// A switch back within the half second goes on from where things are, and the first one's
// ends (the top bar shown, the play button enabled) do not land after it.
TEST(StartView, ASwitchWhileTheLastOneMovesStartsFromWhereThingsAre) {
    Menu menu;
    StartView& v = *menu.view;
    v.EnterOrExitGame(true);
    menu.game->RunSeconds(0.2);
    const eng::Vec3 halfway = v.GoldTrans->LocalPosition();
    v.EnterOrExitGame(false);
    menu.game->Frame();
    // The whole way is 68 units, and one frame covers little of it. Starting from the far end
    // instead of the current place would show as a jump.
    EXPECT_LT(std::abs(v.GoldTrans->LocalPosition().x - halfway.x), 15) << "no jump";
    menu.game->RunSeconds(0.6);
    ExpectAt(*v.GoldTrans, 138 - Menu::W() / 2, Menu::H() / 2 - 138);
    EXPECT_FALSE(v.TopMiddleTrans->ActiveSelf());
    EXPECT_TRUE(menu.PlayButtonEnabled());

    v.EnterOrExitGame(false);  // leaving again, then at once entering
    // The leaving move would enable the play button when it ends. The 0.6 s after entering runs
    // past that moment, so a leftover end would show as an enabled button.
    menu.game->RunSeconds(0.1);
    v.EnterOrExitGame(true);
    menu.game->RunSeconds(0.6);
    EXPECT_FALSE(menu.PlayButtonEnabled());
    ExpectAt(*v.GoldTrans, 70 - Menu::W() / 2, Menu::H() / 2 - 70);
}

TEST(StartView, ANewItemMarkLeavesTheLevelUpMarkAsItWas) {
    Menu menu;
    StartView& v = *menu.view;
    EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    // Tag 1 marks an item as new and 2 as seen. The starting helmet is marked seen so that no
    // other item keeps the new mark on.
    equipment.ChangeHelmetTag(1, 2);  // the helmet worn from the start, seen
    ASSERT_FALSE(equipment.IsShowNewTag());
    ASSERT_FALSE(equipment.IsShowCanLevelUpTag());
    v.EquipmentBtnTagLevelUpObj->SetActive(true);  // as a level-up chance left it
    equipment.ChangeWeaponTag(3, 1);
    // The view takes the change up on its next frame, so one must run before the marks are read.
    menu.game->Frame();
    EXPECT_TRUE(v.EquipmentBtnTagNewObj->ActiveSelf());
    EXPECT_TRUE(v.EquipmentBtnTagLevelUpObj->ActiveSelf());

    equipment.ChangeWeaponTag(3, 2);  // seen
    menu.game->Frame();
    EXPECT_FALSE(v.EquipmentBtnTagNewObj->ActiveSelf());
    // With nothing new and no level-up chance, both marks are cleared, including the one set by
    // hand above.
    EXPECT_FALSE(v.EquipmentBtnTagLevelUpObj->ActiveSelf());

    // The battle screen up: the marks wait for the menu.
    PlayView::Instance->Show();
    equipment.ChangeWeaponTag(3, 1);
    menu.game->Frame();
    EXPECT_FALSE(v.EquipmentBtnTagNewObj->ActiveSelf());
}

TEST(StartView, MenuGroupsGiveWayToTheEquipmentScreen) {
    Menu menu;
    StartView& v = *menu.view;
    const eng::Object* fromMenu[] = {v.ChildObj1.Get(), v.ChildObj3.Get(), v.ChildObj4.Get(), v.ChildObj5.Get(),
                                     v.ChildObj6.Get(), v.AdsBtnParentObj.Get(), v.TitleTrans.Get(),
                                     v.GDPRTipParentObj.Get(), v.DailyTaskTrans.Get()};
    // Hides the menu for the equipment screen but keeps the level and the gold in view.
    // ShowOrHideChildren2 below makes another choice: it hides the level too and keeps ChildObj3.
    v.ShowOrHideChildren(false);
    for (const eng::Object* obj : fromMenu) EXPECT_FALSE(obj->ActiveSelf()) << obj->Name();
    EXPECT_TRUE(v.ChildObj2->ActiveSelf()) << "the level stays over the equipment screen";
    EXPECT_TRUE(v.GoldTrans->ActiveSelf());
    v.ShowOrHideChildren(true);
    for (const eng::Object* obj : fromMenu) EXPECT_TRUE(obj->ActiveSelf()) << obj->Name();
    // Buttons whose screens are not in the game stay out of sight.
    for (const eng::Object* obj : {v.AdsBtnObj.Get(), v.GDPRBtnObj.Get(), v.DailyGiftObj.Get(), v.SetBtnobj.Get(),
                                   v.SkinBtnTrans.Get()})
        EXPECT_FALSE(obj->ActiveInHierarchy()) << obj->Name();

    v.ShowOrHideChildren2(false);
    // Starts from everything shown again, so what is hidden here comes from this call alone.
    EXPECT_FALSE(v.ChildObj1->ActiveSelf());
    EXPECT_FALSE(v.ChildObj2->ActiveSelf());
    EXPECT_TRUE(v.ChildObj3->ActiveSelf());
}

TEST(StartView, ARoundLeftForTheMenuBringsTheBestScoreAndTheMenuBackdropBack) {
    GameWorld world;
    // Stored before loading, so the score text has a best score to show from the start.
    world.Store().SetInt("MaxScore", 37);
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    game.RunSeconds(0.1);
    StartView& v = *StartView::Instance;
    EXPECT_EQ(v.MaxScoreTxt->GetText(), "MAX SCORE:37");

    v.StartGame();
    // Long enough for the half-second fold and for the battle screen to come up after it.
    game.RunSeconds(1);
    ASSERT_TRUE(PlayView::Instance->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(BgControl::Instance->BgMainObj->ActiveSelf()) << "the battle's backdrop";
    EXPECT_EQ(v.MaxScoreTxt->GetText(), "");

    // Leaves through the battle screen's own button, so the way back from PlayView to StartView is
    // checked as a whole, not only EnterOrExitGame.
    PlayView::Instance->OnClickReturn();
    game.RunSeconds(1);
    EXPECT_FALSE(PlayView::Instance->GetObject()->ActiveInHierarchy());
    EXPECT_EQ(v.MaxScoreTxt->GetText(), "MAX SCORE:37");
    EXPECT_TRUE(v.AdsBtnParentObj->ActiveSelf());
    EXPECT_TRUE(BgControl::Instance->BgMainObj->ActiveSelf());
    EXPECT_FLOAT_EQ(v.RightBottomTrans->LocalScale().x, 1);
}
