/*
 * Pins down the random number generator and the streams a scene hands out from its seed. The first
 * tests drive a bare generator: exact outputs for a fixed seed, then bounds, then empty ranges.
 * The scene tests compare scenes built from equal and different seeds, where drawing from one
 * stream must leave the others unmoved. A draw advances its generator, so the number of earlier
 * calls decides what an expectation sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "engine/scene/Random.h"
#include "engine/scene/Scene.h"

using namespace eng;

// Known answers: a seeded run must give these numbers with any compiler and standard library.
TEST(Random, SeedSevenGivesTheKnownNumbers) {
    Random bits(7);
    EXPECT_EQ(bits.Next(), 12923355070828475994ull);
    EXPECT_EQ(bits.Next(), 5142052590334782674ull);
    EXPECT_EQ(bits.Next(), 15488392906492639638ull);

    Random ints(7);
    // These match the raw draw modulo the width of the range: the three draws above end in 4, 4
    // and 8, their remainders by 10.
    const int expectedInts[] = {4, 4, 8, 4, 4, 1, 6, 6};
    for (int expected : expectedInts) EXPECT_EQ(ints.Range(0, 10), expected);

    Random floats(7);
    // The first draw is about 0.700576 of 2^64, and -1 + 2 * 0.700576 gives 0.40115.
    const float expectedFloats[] = {0.401152968f, -0.442497551f, 0.679255009f, 0.962195516f};
    for (float expected : expectedFloats) EXPECT_EQ(floats.Range(-1.0f, 1.0f), expected);

    Random wide(7);
    // The width here is 4294967295, more than an int can hold, so computing it in int would
    // overflow. The next draw leaves 2 modulo 3, and -5 + 2 is -3.
    EXPECT_EQ(wide.Range(INT_MIN, INT_MAX), -2108526254);
    EXPECT_EQ(wide.Range(-5, -2), -3);
}

TEST(Random, RangesStayInsideTheirBoundsAndReachBothEnds) {
    Random r(11);
    bool sawLow = false, sawHigh = false;
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const int n = r.Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        sawLow = sawLow || n == -3;
        sawHigh = sawHigh || n == 3;
        const float f = r.Range(2.0f, 2.5f);
        ASSERT_GE(f, 2.0f);
        // A float range may return its upper bound; an int range may not.
        ASSERT_LE(f, 2.5f);
        const float v = r.Value();
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

TEST(Random, EmptyRangesGiveTheirLowerEnd) {
    Random r(3);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(r.Range(1.5f, -1.0f), 1.5f);
}

TEST(SceneRandom, GameplayAndPresentationAreSeparateStreamsFromTheSeed) {
    Scene a(42), b(42), other(43);
    EXPECT_EQ(a.GameplayRandom().Next(), b.GameplayRandom().Next());
    // Fresh scenes are needed here, since a and b have each spent their first gameplay draw.
    EXPECT_NE(Scene(42).GameplayRandom().Next(), other.GameplayRandom().Next());
    EXPECT_NE(Scene(42).GameplayRandom().Next(), Scene(42).PresentationRandom().Next());

    // Effects drawing many numbers leave the game's draws where they were.
    for (int i = 0; i < 100; ++i) a.PresentationRandom().Range(0, 6);
    EXPECT_EQ(a.GameplayRandom().Range(0, 1000), b.GameplayRandom().Range(0, 1000));
}

TEST(SceneRandom, TheSeparateStreamTakesNothingFromTheOthers) {
    Scene a(42), b(42);
    eng::Random separate = a.SeparateRandom();
    for (int i = 0; i < 100; ++i) separate.Next();
    EXPECT_EQ(a.GameplayRandom().Next(), b.GameplayRandom().Next());
    EXPECT_EQ(a.PresentationRandom().Next(), b.PresentationRandom().Next());
    // The same seed gives the same stream, and it is none of the other two.
    EXPECT_EQ(Scene(42).SeparateRandom().Next(), Scene(42).SeparateRandom().Next());
    EXPECT_NE(Scene(42).SeparateRandom().Next(), Scene(42).GameplayRandom().Next());
    EXPECT_NE(Scene(42).SeparateRandom().Next(), Scene(42).PresentationRandom().Next());
}
