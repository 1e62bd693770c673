#include <gtest/gtest.h>

#include <climits>

#include "GameTestSupport.h"
#include "engine/store/KeyValueStore.h"
#include "game/core/DataManager.h"
#include "game/screens/StartView.h"

TEST(StartView, GoldGainsCountUpAndLossesShowAtOnce) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_NE(StartView::Instance, nullptr);
    DataManager::Instance().ChangeGold(100);
    EXPECT_EQ(StartView::Instance->ShownGold(), 0);
    game.RunSeconds(0.25);
    EXPECT_GT(StartView::Instance->ShownGold(), 0);
    EXPECT_LT(StartView::Instance->ShownGold(), 100);
    game.RunSeconds(0.3);
    EXPECT_EQ(StartView::Instance->ShownGold(), 100);

    DataManager::Instance().ChangeGold(-500);  // more than the balance: 0, shown at once
    EXPECT_EQ(DataManager::Instance().Gold(), 0);
    EXPECT_EQ(StartView::Instance->ShownGold(), 0);
}

TEST(StartView, AGainAtTheTopOfTheBalanceCountsUpToIt) {
    GameWorld world;
    world.Store().SetInt("Gold", INT_MAX - 10);
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_NE(StartView::Instance, nullptr);
    DataManager::Instance().ChangeGold(1000);
    game.RunSeconds(0.6);
    EXPECT_EQ(DataManager::Instance().Gold(), INT_MAX);
    EXPECT_EQ(StartView::Instance->ShownGold(), INT_MAX);
}
