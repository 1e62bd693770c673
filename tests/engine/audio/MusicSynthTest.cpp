#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/audio/MusicSynth.h"

TEST(MusicSynth, LoopLengthAndLevel) {
    eng::AudioClip music = eng::MusicSynth::Make();
    EXPECT_EQ(music.name, "BgMusic");
    EXPECT_GE(music.Duration(), 20.0f);
    EXPECT_LE(music.Duration(), 40.0f);
    EXPECT_GT(music.Peak(), 0.5f);
    EXPECT_LT(music.Peak(), 0.99f);
}

// Across the loop point the wave goes on as inside the tune: no jump, no silence on
// either side of the seam.
TEST(MusicSynth, LoopsWithoutASeam) {
    eng::AudioClip music = eng::MusicSynth::Make();
    const auto& s = music.samples;
    ASSERT_GT(s.size(), 1000u);
    EXPECT_LT(std::fabs(s.back() - s.front()), 0.05f);
    auto energy = [&](std::size_t from, std::size_t count) {
        double e = 0;
        for (std::size_t i = 0; i < count; ++i) e += double(s[from + i]) * s[from + i];
        return e / count;
    };
    const std::size_t window = music.sampleRate / 50;  // 20 ms
    EXPECT_GT(energy(s.size() - window, window), 1e-4);
    EXPECT_GT(energy(0, window), 1e-4);
}

// Making the music faster must not change it: these figures were taken from the music as
// it was first made on one thread. The sums catch a lost, moved or doubled note anywhere.
TEST(MusicSynth, SoundsAsItAlwaysHas) {
    eng::AudioClip music = eng::MusicSynth::Make();
    const auto& s = music.samples;
    ASSERT_EQ(s.size(), 1411200u);
    double sum = 0, squares = 0, ramp = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += s[i];
        squares += double(s[i]) * s[i];
        ramp += s[i] * (double(i) / s.size());
    }
    EXPECT_NEAR(sum, -42408.64637, 1e-3);
    EXPECT_NEAR(squares, 22099.40448, 1e-3);
    EXPECT_NEAR(ramp, -20495.99243, 1e-3);
    const std::pair<std::size_t, float> samples[] = {
        {0, -0.000851593039f},     {123457, 0.0272674784f},   {400001, -0.0708211958f},
        {705600, -0.000106898784f}, {1000003, -0.0399389677f}, {1411199, -0.000578013773f}};
    for (auto [at, value] : samples) EXPECT_NEAR(s[at], value, 1e-6) << "sample " << at;
}
