/*
 * Plays rounds through GameControl in a started game and checks how they begin, end, continue and
 * hand over to the screens. Round saves a level, starts the game and gives access to the
 * controller, the time scale and the logged events. The tests then drive StartGame, Success, Fail
 * and ExitGame, letting game time run between the calls, because slow motion, boss entrances and
 * the return to the start screen finish later. Results are read from the saved level, the enemy
 * list, the active panels and the event files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "GameTestSupport.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/core/DataManager.h"
#include "game/core/SceneMgr.h"
#include "game/enemies/RoleBase.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/enemies/RoleControlBase.h"
#include "game/screens/PlayView.h"

namespace {

// A started game standing on the start screen, at the given level.
struct Round {
    explicit Round(int level = 2) : levelSaved(SaveLevel(level)) { EXPECT_TRUE(game.RunUntilLoaded()); }
    // The return value is there so that the call can initialise levelSaved, which puts the save
    // between building the world and starting the game.
    bool SaveLevel(int level) {
        world.Store().SetInt("Level", level);
        return true;
    }
    GameControl& control() { return *GameControl::Instance; }
    float timeScale() { return world.Scene().GetClock().TimeScale(); }
    // Counts the lines of an event file that hold the quoted name, so a longer name starting the
    // same way does not match. A file that does not exist counts as 0.
    int events(const std::string& name, const char* channel = "attribution_events.jsonl") {
        std::ifstream in(world.Dir() / channel);
        int count = 0;
        for (std::string line; std::getline(in, line);) count += line.find("\"" + name + "\"") != std::string::npos;
        return count;
    }
    // Members are built in the order declared: world has to exist before SaveLevel writes to its
    // store, and game must come last to read the level.
    GameWorld world;
    bool levelSaved;  // before the game starts and reads it
    StartedGame game{world};
};

}  // namespace

TEST(GameControl, SuccessActsOnceAndALateKillingBlowChangesNothing) {
    Round round;
    round.control().StartGame(true);
    EXPECT_TRUE(round.control().IsStart);
    round.control().Success();
    round.control().Success();
    round.control().Fail();
    EXPECT_FALSE(round.control().IsStart);
    EXPECT_TRUE(round.control().IsSuccess);
    EXPECT_EQ(DataManager::Instance().Level(), 3) << "the level is completed once";
    EXPECT_EQ(round.timeScale(), 1) << "no slow motion after a win";
    EXPECT_EQ(round.events("WeaponUse01"), 1);
    // The win has already moved the level from 2 to 3, so a late Fail would have been logged under
    // 003.
    EXPECT_EQ(round.events("GameFailLevel003"), 0);
}

TEST(GameControl, FailSlowsTheGameForOneScaledSecondOnceThenShowsTheFailPanel) {
    Round round(7);
    round.control().StartGame(true);
    // A panel counts as active in the hierarchy only while its parents are active too, so the play
    // view is shown first.
    PlayView::Instance->Show();
    auto failPanel = [] { return PlayView::Instance->SettlementViewObj->ActiveInHierarchy(); };
    round.control().Fail();
    EXPECT_FALSE(round.control().IsStart);
    EXPECT_FALSE(round.control().IsSuccess);
    EXPECT_FLOAT_EQ(round.timeScale(), 0.7f);
    round.game.RunSeconds(0.5);
    round.control().Fail();  // a second killing blow during the slow motion
    // This brings the real time to 1.38 s, just short of 1.43, and the later 0.1 passes it at
    // 1.48. Had the second Fail started the wait anew, it would last until about 1.93 s and the
    // final checks would fail.
    round.game.RunSeconds(0.88);
    EXPECT_FLOAT_EQ(round.timeScale(), 0.7f) << "1 s of game time at 0.7 is about 1.43 s of real time";
    EXPECT_FALSE(failPanel());
    round.game.RunSeconds(0.1);
    EXPECT_EQ(round.timeScale(), 1);
    EXPECT_TRUE(failPanel());
    EXPECT_EQ(round.events("GameFailLevel007"), 1);
    EXPECT_EQ(DataManager::Instance().Level(), 7);
}

TEST(GameControl, OnlyAFreshStartCountsAsARestart) {
    Round round;
    round.control().StartGame(true);
    round.control().Fail();
    round.control().StartGame(false);  // a continuation after a revive
    EXPECT_TRUE(round.control().IsStart);
    // The one event belongs to the first, fresh start; the continuation adds none.
    EXPECT_EQ(round.events("GameRestart"), 1);
}

TEST(GameControl, AGoldLevelIsOfferedOnceAndEnteringItAgainPlaysTheNextLevel) {
    Round round(6);
    round.control().StartGame(true);
    EXPECT_EQ(DataManager::Instance().Level(), 6);
    // The first fresh start leaves this mark in the store. The next fresh start on level 6 moves
    // on to 7 instead of offering the gold level again.
    EXPECT_EQ(round.world.Store().GetInt("IsFirstEnterGoldLevel6"), 1);
    round.control().Fail();
    round.game.RunSeconds(1.5);
    round.control().StartGame(true);  // restart after losing it
    EXPECT_EQ(DataManager::Instance().Level(), 7);
    round.control().StartGame(true);  // level 7 is no gold level: it stays
    EXPECT_EQ(DataManager::Instance().Level(), 7);
}

TEST(GameControl, ARevivedGoldLevelGoesOnInsteadOfBeingSkipped) {
    Round round(11);
    round.control().StartGame(true);
    round.control().Fail();
    // Waits out the slow motion, about 1.43 s of real time, so the round continues after the loss
    // has been fully handled.
    round.game.RunSeconds(1.5);
    round.control().StartGame(false);
    EXPECT_EQ(DataManager::Instance().Level(), 11);
    EXPECT_TRUE(round.control().IsStart);
}

TEST(GameControl, AFreshPlayerWinsLevelOneOnceTheThreeEnemiesFall) {
    Round round(1);
    round.control().StartGame(true);
    int killed = 0;
    // Allows at most 240 steps of 0.25 s, one minute of play, so a round that is never won fails
    // the test instead of hanging it.
    for (int step = 0; step < 240 && !round.control().IsSuccess; ++step) {
        round.game.RunSeconds(0.25);
        // This has to be a copy: Dead takes the enemy off the manager's list, which would upset a
        // loop running over the list itself.
        const auto living = EnemyManager::Instance().RoleList();
        for (const auto& role : living)
            if (role) {
                EnemyManager::Instance().Dead(role.Get(), true, true);
                ++killed;
            }
    }
    EXPECT_TRUE(round.control().IsSuccess);
    EXPECT_FALSE(round.control().IsStart);
    EXPECT_EQ(killed, 3);
    EXPECT_EQ(DataManager::Instance().Level(), 2);
    EXPECT_EQ(round.world.Store().GetInt("GuideAttack"), 1) << "the first kill ends the tutorial round";
    // Long enough for another wave to come, or for the level to be completed a second time, if the
    // win had not stopped the round.
    round.game.RunSeconds(10);
    EXPECT_TRUE(EnemyManager::Instance().RoleList().empty()) << "no enemy comes after the win";
    EXPECT_EQ(DataManager::Instance().Level(), 2);
}

TEST(GameControl, BossEntrancesWaitTheirDelayAndARestartCancelsThem) {
    Round round;
    round.control().StartGame(true);
    int boss = 0, superBoss = 0;
    round.control().DelayEnterBoss([&] { ++boss; });
    round.control().DelayEnterSuperBoss([&] { ++superBoss; });
    // Both delays run from the same moment. The boss comes between 0.95 and 1.05 s and the super
    // boss between 1.95 and 2.05 s, so they are one and two seconds.
    round.game.RunSeconds(0.95);
    EXPECT_EQ(boss, 0);
    round.game.RunSeconds(0.1);
    EXPECT_EQ(boss, 1);
    round.game.RunSeconds(0.9);
    EXPECT_EQ(superBoss, 0);
    round.game.RunSeconds(0.1);
    EXPECT_EQ(superBoss, 1);

    round.control().DelayEnterBoss([&] { ++boss; });
    round.control().StartGame(true);
    round.game.RunSeconds(1.5);
    EXPECT_EQ(boss, 1) << "a new round drops the pending entrance";
}

TEST(GameControl, LeavingARoundReturnsToTheStartScreenAfterAMoment) {
    Round round;
    Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::PLAY);
    // The round starts by itself when the play scene is entered, without a call to StartGame here.
    round.game.Frame();
    ASSERT_TRUE(round.control().IsStart);
    round.control().ExitGame();
    EXPECT_FALSE(round.control().IsStart);
    EXPECT_FALSE(round.control().IsSuccess);
    // The scene still has to be PLAY after 0.55 s and START after 0.65 s.
    round.game.RunSeconds(0.55);
    EXPECT_TRUE(Tarn::SceneMgr::Instance().IsCurrent(Tarn::EnumSceneID::PLAY));
    round.game.RunSeconds(0.1);
    EXPECT_TRUE(Tarn::SceneMgr::Instance().IsCurrent(Tarn::EnumSceneID::START));
}

TEST(GameControl, AfterADeathTheEnemiesCheerAndNoMoreCome) {
    Round round;
    round.control().StartGame(true);
    round.game.RunSeconds(6);  // the first enemy has come
    const auto& living = EnemyManager::Instance().RoleList();
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(living.empty());
    round.control().Fail();
    for (const auto& role : living) {
        ASSERT_TRUE(role);
        auto* control = role->GetComponent<RoleControlBase>();
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(control->IsPlaySuccessAction());
    }
    // living refers to the manager's own list and changes with it, so the size is copied before
    // time runs on.
    const size_t onField = living.size();
    round.game.RunSeconds(15);
    EXPECT_EQ(EnemyManager::Instance().RoleList().size(), onField) << "the waves stopped with the round";
}

TEST(GameControl, TheBossDeathFountainsStartAtBothScreenEdgesJustAfterTheFall) {
    Round round;
    eng::Object* effect = nullptr;
    for (auto& child : round.control().GetObject()->Children())
        if (child->Name() == "BossDeadEffect") effect = child.get();
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ActiveSelf());
    const float edge = AdjustScreenControl::TrueWidth() / 2;
    ASSERT_EQ(effect->Children().size(), 2u);
    // The fountains sit half the true width from the centre, one on the left and one on the right.
    EXPECT_NEAR(effect->Children()[0]->Position().x, -edge, 1);
    EXPECT_NEAR(effect->Children()[1]->Position().x, edge, 1);

    for (int shown = 0; shown < 2; ++shown) {  // a second boss gets its fountains again
        round.control().ShowBossDeadEffect();
        round.game.RunSeconds(0.05);
        round.game.RunSeconds(0.1);
        ASSERT_TRUE(effect->ActiveInHierarchy());
        for (auto* particles : effect->GetComponentsInChildren<eng::ParticleSystem>())
            EXPECT_TRUE(particles->IsAlive()) << "shown " << shown;
        // All particles must have died before the next pass, so finding them alive again proves a
        // new start and not a leftover.
        round.game.RunSeconds(4);
        for (auto* particles : effect->GetComponentsInChildren<eng::ParticleSystem>()) EXPECT_FALSE(particles->IsAlive());
    }
}

TEST(GameControl, ATutorialAnimationHoldsBackANewPlayersWavesUntilItEnds) {
    Round round(1);
    std::function<void()> animEnd;
    int circles = 0;
    // Keeps the callback instead of playing anything, so the test itself decides when the
    // animation ends. The hooks are set before StartGame, which calls this one.
    round.control().Guide.ShowAnim = [&](std::function<void()> onEnd) { animEnd = std::move(onEnd); };
    round.control().Guide.ShowCircle = [&](std::function<void(bool)> onShown) {
        ++circles;
        // Reports the circle as shown right away, so nothing more has to happen before the waves
        // begin.
        onShown(true);
    };
    round.control().StartGame(true);
    ASSERT_TRUE(animEnd) << "a new player's first round opens with the tutorial";
    EXPECT_EQ(round.events("tutorial_attempt", "social_events.jsonl"), 1);
    round.game.RunSeconds(3);
    EXPECT_TRUE(EnemyManager::Instance().RoleList().empty()) << "no waves while it plays";

    // Ending the animation leads to the circle and then to the first wave, all within the next 0.1
    // s.
    animEnd();
    round.game.RunSeconds(0.1);
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(EnemyManager::Instance().RoleList().size(), 1u);
    EXPECT_EQ(round.events("tutorial_attempt", "social_events.jsonl"), 1);
}

TEST(GameControl, PastTheTutorialTheWavesStartAtOnceAndATutorialMayTakeALossOver) {
    Round round(2);
    bool animShown = false;
    int asked = 0;
    round.control().Guide.ShowAnim = [&](std::function<void()>) { animShown = true; };
    // Answers true to the first loss, which keeps the fail panel away, and false to the second,
    // which lets it appear.
    round.control().Guide.GameFail = [&] { return ++asked == 1; };
    auto failPanel = [] { return PlayView::Instance->SettlementViewObj->ActiveInHierarchy(); };
    PlayView::Instance->Show();
    for (int loss = 0; loss < 2; ++loss) {
        round.control().StartGame(true);
        round.game.RunSeconds(0.1);
        EXPECT_FALSE(animShown) << "level two has no tutorial";
        EXPECT_EQ(EnemyManager::Instance().RoleList().size(), 1u);
        round.control().Fail();
        round.game.RunSeconds(1.5);
        // The slow motion ends after both losses, whether or not the tutorial took the loss over.
        EXPECT_EQ(round.timeScale(), 1);
        EXPECT_EQ(failPanel(), loss == 1) << "the tutorial took the first loss over";
    }
    EXPECT_EQ(asked, 2);
}
