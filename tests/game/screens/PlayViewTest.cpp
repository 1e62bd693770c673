/*
 * Plays the battle screen through the ways a round can stop and go on: failing, continuing by
 * video, restarting, pausing, winning and returning to the menu. A fixture starts a round at a
 * saved level, and the tests then call the screen's own handlers and step time. ReEnterLevel(true)
 * asks for a video and continues the same round, while ReEnterLevel(false) starts over. Whether a
 * round runs is read from GameControl, the level from DataManager and the dead from EnemyManager.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "GameTestSupport.h"
#include "enemies/BodyFixture.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Platform.h"
#include "engine/store/KeyValueStore.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"

namespace {

// A started game at a chosen level with a round running and the battle screen up.
struct Battle {
    explicit Battle(int level) {
        // The level must be in the store before the game is made, since loading reads it from
        // there.
        world.Store().SetInt("Level", level);
        game = std::make_unique<StartedGame>(world);
        EXPECT_TRUE(game->RunUntilLoaded());
        GameControl::Instance->StartGame(true);
        view = PlayView::Instance;
        view->Show();
    }
    // Kills `count` standing bodies while the round runs.
    void Kill(int count) {
        // Each body is registered before it dies, so that EnemyManager counts it as one of the
        // round's enemies. The count feeds the progress on the fail panel.
        for (int i = 0; i < count; ++i) {
            eng::Object* obj = body_test::MakeBody(world.Scene(), body_test::BodyJson("CasterRole"));
            auto* role = obj->GetComponent<RoleBase>();
            EnemyManager::Instance().AddRole(role);
            EnemyManager::Instance().Dead(role, true, false);
        }
    }
    // The cast is to a reference, so a platform with another ad service throws here instead of
    // giving null.
    eng::LocalAdService& Ads() { return dynamic_cast<eng::LocalAdService&>(world.Scene().Get<eng::Platform>().Ads()); }
    bool Shown(const eng::Ref<eng::Object>& obj) const { return obj && obj->ActiveInHierarchy(); }
    std::string Number() const { return view->ContinueCountDownTxt->GetText(); }

    // Declared before the game, so it is destroyed after the game that runs in it.
    GameWorld world;
    std::unique_ptr<StartedGame> game;
    PlayView* view = nullptr;
};

}  // namespace

TEST(PlayView, TheFailPanelCountsUpToTheShareOfTheLevelDone) {
    Battle battle(8);  // seven regular enemies and the boss
    battle.Kill(3);
    battle.view->ShowFail();
    battle.game->RunSeconds(1);
    const std::string half = battle.view->ProgressTxt->GetText();
    EXPECT_NE(half, "37% COMPLETED") << "still counting";
    // 2.1 s after the panel showed. The share is cut, not rounded: 37.5 gives 37, where rounding
    // would give 38.
    battle.game->RunSeconds(1.1);
    EXPECT_EQ(battle.view->ProgressTxt->GetText(), "37% COMPLETED");  // 3 / 8 = 0.375
    EXPECT_EQ(battle.view->RestartTipTxt->GetText(), "TAP TO RESTART");
}

TEST(PlayView, TheContinueRingRunsNineSecondsThenOnlyRestartIsLeft) {
    Battle battle(1);
    PlayView& v = *battle.view;
    // The round is over, so the archer still shooting cannot fail it again and restart the ring.
    GameControl::Instance->IsStart = false;
    v.ShowFail();
    EXPECT_EQ(battle.Number(), "9");
    EXPECT_FLOAT_EQ(v.ContinueCircleImg->FillAmount(), 1);

    struct Step {
        double until;  // seconds since the panel showed
        bool smallRestart, continueBtn, bigRestart;
        const char* number;
    };
    // The number is the time left rounded up: at 1.9 s 7.1 are left and it reads 8, at 2.1 s 6.9
    // are left and it reads 7. The small restart button joins at 2 s; at 9 s the continue button
    // gives way to the big restart.
    const Step steps[] = {
        {1.9, false, true, false, "8"},
        {2.1, true, true, false, "7"},
        {8.9, true, true, false, "1"},
        {9.1, true, false, true, nullptr},
    };
    double at = 0;
    for (const Step& s : steps) {
        // The times count from the panel's start, so only the difference from the last step is
        // run.
        battle.game->RunSeconds(s.until - at);
        at = s.until;
        EXPECT_EQ(battle.Shown(v.RestartBtnObj), s.smallRestart) << "at " << at;
        EXPECT_EQ(battle.Shown(v.ContinueBtnObj), s.continueBtn) << "at " << at;
        EXPECT_EQ(battle.Shown(v.RestartBtnObj2), s.bigRestart) << "at " << at;
        // After the countdown there is no number or ring left to check.
        if (s.number) {
            EXPECT_EQ(battle.Number(), s.number) << "at " << at;
            // The ring follows the exact time left, not the rounded number: at 2.1 s it is 6.9 /
            // 9, about 0.77 full.
            EXPECT_NEAR(v.ContinueCircleImg->FillAmount(), v.ContinueRestTime() / 9, 1e-4) << "at " << at;
        }
    }
}

TEST(PlayView, AWatchedVideoContinuesTheRoundAndKeepsTheDead) {
    Battle battle(8);
    battle.Kill(3);
    // Fail is the whole path, slow motion included; ShowFail in other tests brings the panel up
    // directly.
    GameControl::Instance->Fail();
    battle.game->RunSeconds(1.5);  // the slow motion, then the panel
    PlayView& v = *battle.view;
    ASSERT_TRUE(battle.Shown(v.SettlementViewObj));
    EXPECT_TRUE(battle.Shown(v.ContinueBtnMaskObj)) << "the first video takes 2 s to load";
    battle.game->RunSeconds(2);
    EXPECT_FALSE(battle.Shown(v.ContinueBtnMaskObj));
    eng::Object* deadPlayer = PlayerMgr::Instance().Player();

    // The button goes at once, before the video has answered, so it cannot be asked for twice.
    v.ReEnterLevel(true);
    EXPECT_FALSE(battle.Shown(v.ContinueBtnObj));
    battle.game->RunSeconds(9);  // the video plays to its end
    EXPECT_FALSE(battle.Shown(v.SettlementViewObj));
    EXPECT_TRUE(GameControl::Instance->IsStart);
    EXPECT_NE(PlayerMgr::Instance().Player(), deadPlayer) << "a fresh character";
    // Continuing keeps the round's progress, so the three killed before still count towards the
    // eight.
    EXPECT_EQ(EnemyManager::Instance().CurDeadEnemy(), 3);
}

TEST(PlayView, AVideoGivenUpLeavesTheRestartButtonsAndTheCountdownRunsOn) {
    Battle battle(1);
    battle.Ads().SetPolicy(eng::AnswerPolicy::Cancel);
    PlayView& v = *battle.view;
    GameControl::Instance->Fail();
    battle.game->RunSeconds(3.5);  // the panel, and a video loaded
    v.ReEnterLevel(true);
    battle.game->RunSeconds(6);  // half of the video, then closed early
    EXPECT_TRUE(battle.Shown(v.SettlementViewObj));
    EXPECT_FALSE(battle.Shown(v.ContinueBtnObj));
    EXPECT_TRUE(battle.Shown(v.RestartBtnObj));
    // The countdown runs on under the video, leaving about 1 s of the 9. Begun again after the
    // video, it would stand near 9.
    EXPECT_LT(v.ContinueRestTime(), 1.5) << "the countdown did not start again";  // 8 s since the panel
    EXPECT_FALSE(GameControl::Instance->IsStart);
}

TEST(PlayView, RestartAfterDyingToTheSuperBossSkipsTheLevel) {
    Battle battle(80);
    // Set before ShowFail, because the tip written there depends on it. The same flag makes the
    // restart move from level 80 to 81.
    EnemyManager::Instance().SetInSuperBoss(true);
    PlayView& v = *battle.view;
    v.ShowFail();
    EXPECT_EQ(v.RestartTipTxt->GetText(), "TAP TO SKIP LEVEL");
    v.ReEnterLevel(false);
    EXPECT_EQ(DataManager::Instance().Level(), 81);
    EXPECT_FALSE(battle.Shown(v.SettlementViewObj));
    EXPECT_TRUE(GameControl::Instance->IsStart);
}

TEST(PlayView, RestartElsewhereReplaysTheSameLevel) {
    // No super boss here, so the same call leaves the level at 4.
    Battle battle(4);
    battle.view->ShowFail();
    battle.view->ReEnterLevel(false);
    EXPECT_EQ(DataManager::Instance().Level(), 4);
    EXPECT_TRUE(GameControl::Instance->IsStart);
}

TEST(PlayView, PauseStopsGameTimeUntilResumed) {
    Battle battle(1);
    PlayView& v = *battle.view;
    eng::Clock& clock = battle.world.Scene().GetClock();
    eng::Object* mover = battle.world.Scene().CreateObject("Mover");
    // One second for 100 units. Only 0.75 s of game time passes around the pause, so the move is
    // still short of 100 at the end; had the paused second counted, it would have finished.
    eng::DoLocalMove(mover, {100, 0, 0}, 1.0f);
    battle.game->RunSeconds(0.25);
    const float moved = mover->LocalPosition().x;
    ASSERT_GT(moved, 0);
    v.ShowPauseView();
    EXPECT_TRUE(battle.Shown(v.PauseViewObj));
    const double before = clock.Time();
    battle.game->RunSeconds(1);
    // Exact equality is meant: paused time stands still, it does not merely slow down.
    EXPECT_EQ(clock.Time(), before);
    EXPECT_EQ(mover->LocalPosition().x, moved) << "tweens hold too";
    v.HidePauseView();
    EXPECT_FALSE(battle.Shown(v.PauseViewObj));
    battle.game->RunSeconds(0.5);
    EXPECT_GT(clock.Time(), before);
    EXPECT_GT(mover->LocalPosition().x, moved);
    EXPECT_LT(mover->LocalPosition().x, 100) << "and go on from where they were";
}

TEST(PlayView, TheSuccessBannerGrowsThenShowsItsButtons) {
    Battle battle(1);
    PlayView& v = *battle.view;
    v.ShowSuccess();
    EXPECT_FALSE(battle.Shown(v.ChildObj1)) << "no pause after a win";
    EXPECT_FALSE(battle.Shown(v.SuccessBtnObj));
    // The banner has finished growing by 0.6 s, and the buttons wait for that.
    battle.game->RunSeconds(0.6);
    EXPECT_TRUE(battle.Shown(v.SuccessBtnObj));
    EXPECT_FLOAT_EQ(v.SuccessImg->GetObject()->LocalScale().x, 1);

    v.OnClickNext();
    EXPECT_FALSE(battle.Shown(v.SuccessImg->GetObject()));
    EXPECT_TRUE(battle.Shown(v.ChildObj1));
    EXPECT_TRUE(GameControl::Instance->IsStart);
}

TEST(PlayView, ReturnLeavesTheRoundForTheMenu) {
    Battle battle(1);
    PlayView& v = *battle.view;
    v.ShowPauseView();
    v.OnClickReturn();
    EXPECT_FALSE(GameControl::Instance->IsStart);
    // Left while paused, so the time scale must go back to 1 or the menu would stand still.
    EXPECT_FLOAT_EQ(battle.world.Scene().GetClock().TimeScale(), 1);
    EXPECT_FALSE(v.GetObject()->ActiveSelf());
    // The screen goes at once, but the player leaves the game a little later.
    battle.game->RunSeconds(0.7);
    EXPECT_FALSE(PlayerMgr::Instance().IsInGame());
}

TEST(PlayView, EveryWayOnFromABossRoundGivesTheLevelDisplayBack) {
    struct Exit {
        const char* name;
        void (*run)(PlayView&);
    };
    // Lambdas without captures turn into plain function pointers, so each exit is one row. A new
    // way out of a round belongs here too.
    const Exit exits[] = {
        {"next", [](PlayView& v) { v.OnClickNext(); }},
        {"restart from pause", [](PlayView& v) { v.ResetCurLevel(); }},
        {"restart from the fail panel", [](PlayView& v) { v.ReEnterLevel(false); }},
        {"return", [](PlayView& v) { v.OnClickReturn(); }},
    };
    for (const Exit& exit : exits) {
        Battle battle(3);
        StartView& start = *StartView::Instance;
        // Puts the boss's bar in the level display's place. Each exit has to undo this, or the
        // next round or the menu would keep the bar of a boss that is gone.
        start.EnterBossStatus("Spear Baron");
        ASSERT_FALSE(battle.Shown(start.LevelTrans));
        exit.run(*battle.view);
        // Reads the object's own flag, so a parent that is still hidden or moving does not matter.
        EXPECT_TRUE(start.LevelTrans->ActiveSelf()) << exit.name;
        EXPECT_FALSE(start.BossHpObj->ActiveSelf()) << exit.name;
    }
}
