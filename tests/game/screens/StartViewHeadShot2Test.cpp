/*
 * Checks head shot streaks: the banner on the start view that counts them and the aura around the
 * character. A head shot within five seconds of the last one raises the count, and a longer gap
 * ends the streak. ShowHeadShot feeds the banner and MakeHeadShot the character, so the aura test
 * calls both, in that order, for each shot.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/ui/Text.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/screens/StartView.h"
#include "game/screens/StartViewHeadShot2.h"

TEST(StartViewHeadShot2, HeadShotsWithinFiveSecondsMakeAStreak) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(StartView::Instance);
    StartViewHeadShot2* banner = StartView::Instance->HeadShot2.Get();
    ASSERT_NE(banner, nullptr);
    EXPECT_FALSE(banner->GetObject()->ActiveSelf());

    // Head shots at 0, 3 and 7.5 s, then one 5.5 s after the last.
    const struct {
        double waitBefore;
        const char* text;
        int count;
    } shots[] = {{0, "", 1}, {3, "X2", 2}, {4.5, "X3", 3}, {5.5, "", 1}};
    for (const auto& shot : shots) {
        game.RunSeconds(shot.waitBefore);
        StartView::Instance->ShowHeadShot();
        EXPECT_TRUE(banner->GetObject()->ActiveSelf());
        EXPECT_EQ(banner->Count, shot.count);
        EXPECT_EQ(banner->TipTxt->GetText(), shot.text);
        ASSERT_TRUE(banner->TipBadge);
        EXPECT_EQ(banner->TipBadge->ActiveSelf(), shot.count >= 2) << "the count's badge comes with the count";
    }
    game.RunSeconds(5.1);
    EXPECT_FALSE(banner->GetObject()->ActiveSelf());
    EXPECT_EQ(StartViewHeadShot2::CurrentCount(), 0);
}

TEST(StartViewHeadShot2, TheStreakAuraGrowsAndGoesWithTheStreak) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerControl& player = *PlayerMgr::Instance().PlayerContrl;
    eng::Object* character = player.GetObject();
    // Counts every active aura by the start of its name, so a small one left on beside the big one
    // would give 2.
    auto auras = [&] {
        int shown = 0;
        for (auto& child : character->Children())
            if (child->Name().rfind("HeadShotEffect", 0) == 0 && child->ActiveSelf()) ++shown;
        return shown;
    };
    auto shown = [&](const char* name) {
        for (auto& child : character->Children())
            if (child->Name() == name) return child->ActiveSelf();
        return false;
    };

    StartView::Instance->ShowHeadShot();
    player.MakeHeadShot();
    EXPECT_EQ(auras(), 0) << "one head shot is no streak";
    StartView::Instance->ShowHeadShot();
    player.MakeHeadShot();
    EXPECT_TRUE(shown("HeadShotEffect1"));
    EXPECT_EQ(auras(), 1);
    // Brings the streak to four. No time passes between the calls, so all of them fall within the
    // five seconds.
    for (int i = 0; i < 2; ++i) {
        StartView::Instance->ShowHeadShot();
        player.MakeHeadShot();
    }
    EXPECT_TRUE(shown("HeadShotEffect2"));
    EXPECT_EQ(auras(), 1) << "the big aura takes the small one's place";

    game.RunSeconds(5.1);  // the streak ends
    EXPECT_EQ(auras(), 0);
}
