/*
 * Checks the mapping from reference units, centred with y up, to window pixels, counted from the
 * top left with y down, and back again.
 */
#include "engine/input/ReferenceFrame.h"

#include <gtest/gtest.h>

using eng::ReferenceFrame;
using eng::Vec2;

TEST(ReferenceFrame, FitsTheWholeFrameIntoAnyWindow) {
    struct Case {
        Vec2 screen, reference, pixels;
    };
    // The 1920 x 1080 frame scales by the smaller ratio. At 1080 x 1080 that is 0.5625, the frame
    // is 607.5 high and its top lies at (1080 - 607.5) / 2 = 236.25.
    const Case cases[] = {
        {{1920, 1080}, {0, 0}, {960, 540}},
        {{1920, 1080}, {-960, 540}, {0, 0}},        // top-left corner
        {{1280, 720}, {960, -540}, {1280, 720}},    // bottom-right corner, scaled
        {{2400, 1080}, {-960, 0}, {240, 540}},      // wider: bars left and right
        {{1080, 1080}, {0, 540}, {540, 236.25f}},   // narrower: bars above and below
    };
    for (const Case& c : cases) {
        Vec2 p = ReferenceFrame::ToPixels(c.reference, c.screen);
        EXPECT_NEAR(p.x, c.pixels.x, 1e-3) << c.screen.x << "x" << c.screen.y;
        EXPECT_NEAR(p.y, c.pixels.y, 1e-3) << c.screen.x << "x" << c.screen.y;
        Vec2 back = ReferenceFrame::ToReference(p, c.screen);
        EXPECT_NEAR(back.x, c.reference.x, 1e-3);
        EXPECT_NEAR(back.y, c.reference.y, 1e-3);
    }
}
