#include <gtest/gtest.h>

#include <cmath>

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
