/*
 * Runs the rewards scene twice from its start, stopping at 1.5 s for the obtained view and at 5 s
 * for the box panel. Both runs share one save, so a weapon granted by either would show in the
 * last dump.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

// The screenshot scene stays able to show what it is for.
TEST(RewardGround, ShowsTheObtainedViewThenTheBetterBoxWithoutGrantingAnything) {
    TempFolder folder("bk-rewards");
    const std::string save = (folder.Path() / "save.db").string();
    GameRun early = RunGame("--headless --seed 7 --save " + save + " --scene rewards --seconds 1.5 --dump");
    ASSERT_EQ(early.code, 0);
    ASSERT_FALSE(early.dumps.empty());
    const auto& screens = early.dumps.back()["screens"];
    EXPECT_NE(std::find(screens.begin(), screens.end(), "EquipmentGetView"), screens.end());

    GameRun late = RunGame("--headless --seed 7 --save " + save + " --scene rewards --seconds 5 --dump");
    ASSERT_EQ(late.code, 0);
    ASSERT_FALSE(late.dumps.empty());
    const auto& last = late.dumps.back();
    EXPECT_TRUE(last["reward"]["panel"]["shown"].get<bool>());
    EXPECT_EQ(last["reward"]["panel"]["ids"].size(), 5u);
    // The list counts from 0, so index 6 is weapon 7, and -1 means not owned.
    EXPECT_EQ(last["weaponPieces"][6], -1) << "weapon 7 is shown, not given";
}
