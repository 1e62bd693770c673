#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ImageFill.h"

using eng::FillMethod;
using eng::FillOrigin;
using eng::ImageFill;
using eng::Rect;
using eng::Vec2;

TEST(ImageFill, RadialQuarterCoversAQuarterFromEveryOrigin) {
    for (int origin = 0; origin < 4; ++origin)
        for (bool clockwise : {true, false}) {
            auto fan = ImageFill::Radial(static_cast<FillOrigin>(origin), clockwise, 0.25f);
            EXPECT_NEAR(ImageFill::Area(fan), 0.25f, 1e-4f) << "origin " << origin << " clockwise " << clockwise;
        }
}

TEST(ImageFill, RadialAreaFollowsTheSweepAngle) {
    // Inside the first eighth the rim is an edge: the area grows with tan, not linearly.
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {0.1f, std::tan(36 * eng::kDeg2Rad) / 8}, {0.125f, 0.125f}, {0.5f, 0.5f}, {1.0f, 1.0f},
    };
    for (auto [amount, area] : cases)
        EXPECT_NEAR(ImageFill::Area(ImageFill::Radial(FillOrigin::Bottom, true, amount)), area, 1e-4f) << amount;
    // Past half way the shown part is the complement of the hidden sweep.
    float hidden = ImageFill::Area(ImageFill::Radial(FillOrigin::Bottom, true, 0.4f));
    EXPECT_NEAR(ImageFill::Area(ImageFill::Radial(FillOrigin::Bottom, false, 0.6f)), 1 - hidden, 1e-4f);
}

TEST(ImageFill, RadialSweepsTheAskedWay) {
    // From the bottom, clockwise on screen (y up) passes the left side first.
    auto clockwise = ImageFill::Radial(FillOrigin::Bottom, true, 0.25f);
    auto counter = ImageFill::Radial(FillOrigin::Bottom, false, 0.25f);
    for (Vec2 p : clockwise) EXPECT_LE(p.x, 0.5f + 1e-5f);
    for (Vec2 p : counter) EXPECT_GE(p.x, 0.5f - 1e-5f);
    EXPECT_NEAR(clockwise.back().x, 0, 1e-5f);  // ends at the left edge's middle
    EXPECT_NEAR(clockwise.back().y, 0.5f, 1e-5f);
}

TEST(ImageFill, LinearFillsFromTheirOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect shown;
    };
    const Case cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.75f, {0, 0, 0.75f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, 0.25f, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.3f, {0, 0, 1, 0.3f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.3f, {0, 0.7f, 1, 0.3f}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.5f, {0, 0, 1, 1}},
        {FillMethod::Horizontal, FillOrigin::Left, -1, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        Rect r = ImageFill::Linear(c.method, c.origin, c.amount);
        EXPECT_NEAR(r.x, c.shown.x, 1e-5f);
        EXPECT_NEAR(r.y, c.shown.y, 1e-5f);
        EXPECT_NEAR(r.w, c.shown.w, 1e-5f);
        EXPECT_NEAR(r.h, c.shown.h, 1e-5f);
    }
}

TEST(ImageFill, FitAspectCentresTheLargestFit) {
    EXPECT_EQ(ImageFill::FitAspect({0, 0, 200, 100}, 1), (Rect{50, 0, 100, 100}));
    EXPECT_EQ(ImageFill::FitAspect({0, 0, 100, 200}, 2), (Rect{0, 75, 100, 50}));
}
