/*
 * Checks which page a drag settles on, given the page it began from, the position at release and a
 * margin.
 */
#include <gtest/gtest.h>

#include "game/ui/ScrollRectPageViewControl.h"

TEST(ScrollRectPageViewControl, DragEndsSnapByTheMargin) {
    // About 0.0052: from page 0, a release at 0.0051 stays and one at 0.0052 moves to page 1.
    const float t = 10.0f / 1920;
    const struct {
        int from;
        float p;
        int page;
    } cases[] = {
        {0, 0.0f, 0},      {0, t - 0.0001f, 0}, {0, t, 1},          {0, 0.5f + t - 0.0001f, 1}, {0, 0.5f + t, 2},
        {1, 0.5f - t, 0},  {1, 0.5f - t + 0.0001f, 1}, {1, 0.5f + t - 0.0001f, 1}, {1, 0.5f + t, 2},
        {2, 0.5f - t, 0},  {2, 0.5f - t + 0.0001f, 1}, {2, 1 - t, 1},       {2, 1 - t + 0.0001f, 2}, {2, 1.0f, 2},
    };
    for (auto c : cases)
        EXPECT_EQ(ScrollRectPageViewControl::PageAfterDrag(c.from, c.p, t), c.page) << "from " << c.from << " at " << c.p;
}
