#include <gtest/gtest.h>

#include "game/battle/PlayerMgr.h"

TEST(PlayerMgr, NextSkinWrapsThroughTheOwnedSkins) {
    const struct {
        std::vector<int> owned;
        int current, next;
    } cases[] = {{{0}, 0, 0}, {{0, 1, 2}, 0, 1}, {{0, 1, 2}, 2, 0}, {{0, 2}, 0, 2}, {{0, 2}, 1, 0}, {{}, 1, 0}};
    for (const auto& c : cases) EXPECT_EQ(PlayerMgr::NextSkin(c.owned, c.current), c.next) << "from " << c.current;
}
