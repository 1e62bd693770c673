/*
 * Checks that the game's services belong to one boot and one thread. The first test boots twice in
 * the same process and looks for traces of the first boot in the second; the second asks for a
 * service from another thread.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "GameTestSupport.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneMgr.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/screens/StartView.h"

// No reset between the two: whatever the first boot left in a manager would show in the second.
TEST(Singleton, TwoBootsInOneProcessSeeFreshServices) {
    {
        GameWorld world;
        StartedGame game(world);
        ASSERT_TRUE(game.RunUntilLoaded());
        // The width of 2340 and the 40 gold are traces left on purpose. The second boot must read
        // 1920 and 0 instead.
        AdjustScreenControl::Instance()->Fit(2340, 1080);
        ASSERT_TRUE(Tarn::SceneMgr::Instance().IsCurrent(Tarn::EnumSceneID::START));
        DataManager::Instance().ChangeGold(40);
        ASSERT_NE(StartView::Instance, nullptr);
        EXPECT_FLOAT_EQ(AdjustScreenControl::TrueWidth(), 2340);
    }
    EXPECT_EQ(GameManager::Instance, nullptr);
    EXPECT_EQ(StartView::Instance, nullptr);
    EXPECT_EQ(AdjustScreenControl::Instance(), nullptr);
    EXPECT_FALSE(Tarn::Singleton<DataManager>::Exists());
    EXPECT_THROW(DataManager::Instance(), std::logic_error);  // no game is running

    GameWorld world;
    StartedGame game(world);
    EXPECT_EQ(Tarn::SceneMgr::Instance().CurrentScene(), nullptr);  // still loading
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(&GameManager::Instance->GetScene(), &world.Scene());
    EXPECT_FLOAT_EQ(AdjustScreenControl::TrueWidth(), 1920);
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_EQ(DataManager::Instance().Gold(), 0);
    DataManager::Instance().ChangeGold(5);  // heard by this boot's start screen alone
    game.RunSeconds(0.6);
    EXPECT_EQ(StartView::Instance->ShownGold(), 5);
}

TEST(Singleton, IsRefusedOffTheGamesThread) {
    GameWorld world;
    DataManager::Instance().Init();
    bool refused = false;
    // The exception is caught inside the thread, since one that escaped would end the whole
    // process. The join comes before `refused` is read, so the two threads never touch it at once.
    std::thread([&] {
        try {
            Tarn::SceneMgr::Instance();
        } catch (const std::logic_error&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    // The refused call must not have created the service on its way out.
    EXPECT_FALSE(Tarn::Singleton<Tarn::SceneMgr>::Exists());
}
