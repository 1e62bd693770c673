/*
 * Checks the easing curves through eng::Evaluate, which maps a progress value to an eased one.
 * Tests over the full list cover exact end points and the symmetry of the InOut curves, while
 * others use chosen curves for known values, overshoot and steady rise. Failure messages print the
 * enum's number, not its name.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using eng::Ease;

namespace {

constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine,  Ease::InQuad,    Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,     Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,      Ease::InOutCirc,  Ease::InBack,    Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

}  // namespace

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOneExactly) {
    for (Ease e : kAll) {
        // Compared without tolerance because a finished animation must land on its target. A plain
        // 2^(10(t-1)) for InExpo would give about 0.001 at 0, so the ends need exact handling.
        EXPECT_EQ(eng::Evaluate(e, 0), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(eng::Evaluate(e, 1), 1.0f) << static_cast<int>(e);
        // Progress outside 0..1 has to give the nearest end value.
        EXPECT_EQ(eng::Evaluate(e, -0.5f), 0.0f) << static_cast<int>(e);
        EXPECT_EQ(eng::Evaluate(e, 1.5f), 1.0f) << static_cast<int>(e);
    }
}

TEST(Ease, KnownValues) {
    // InOutQuad shows both halves: 2 * 0.25² = 0.125 at 0.25, and 1 - 2 * 0.25² = 0.875 at 0.75.
    // InCirc at 0.6 is 1 - sqrt(1 - 0.36) = 0.2.
    const struct { Ease ease; float t, expected; } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},     {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InQuart, 0.5f, 0.0625f},  {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710678f}, {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::InCirc, 0.6f, 0.2f},     {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutSine, 0.5f, 0.5f},
    };
    for (auto c : cases)
        EXPECT_NEAR(eng::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(Ease, InOutCurvesAreSymmetric) {
    for (Ease e : kAll) {
        // Depends on the enum counting In, Out, InOut for each family after Linear at 0, so that
        // InOut values are multiples of three. Reordering the enum would change which curves are
        // tested.
        if (e == Ease::Linear || static_cast<int>(e) % 3 != 0) continue;  // the InOut ones
        for (float t : {0.1f, 0.23f, 0.4f})
            EXPECT_NEAR(eng::Evaluate(e, 1 - t), 1 - eng::Evaluate(e, t), 1e-5f) << static_cast<int>(e) << " at " << t;
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    // Results must be free to leave 0..1, so clamping the output would break these curves.
    EXPECT_LT(eng::Evaluate(Ease::InBack, 0.2f), 0.0f);
    EXPECT_GT(eng::Evaluate(Ease::OutBack, 0.8f), 1.0f);
    EXPECT_GT(eng::Evaluate(Ease::OutElastic, 0.15f), 1.0f);
    EXPECT_LT(eng::Evaluate(Ease::InElastic, 0.85f), 0.0f);
}

TEST(Ease, PowerCurvesRiseSteadily) {
    for (Ease e : {Ease::InQuad, Ease::OutCubic, Ease::InOutQuint, Ease::OutExpo, Ease::InOutCirc, Ease::InSine}) {
        float last = 0;
        for (int i = 1; i <= 100; ++i) {
            float v = eng::Evaluate(e, i / 100.0f);
            // Equal neighbours are accepted, since a curve may be flat to float precision near an
            // end.
            EXPECT_GE(v, last) << static_cast<int>(e) << " at " << i;
            last = v;
        }
    }
}
