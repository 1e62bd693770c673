#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Synth.h"

namespace {

constexpr int kRate = 8000;

// Something of every kind the synthesiser makes, not in time order, with sounds that ring
// past the end: a part must still draw the noise of bursts it does not hear.
void Score(eng::Synth& s) {
    using eng::Filter;
    using eng::Wave;
    s.Add(eng::Tone{.start = 0.3f, .length = 0.5f, .freq = 440, .wave = Wave::Square, .gain = 0.3f,
                    .env = {.attack = 0.01f, .decay = 0.2f}, .vibratoHz = 5.5f, .vibratoDepth = 0.3f,
                    .lowpass = 1500, .pulseWidth = 0.3f});
    s.Add(eng::NoiseBurst{.start = 0.9f, .length = 0.3f, .gain = 0.4f, .env = {.decay = 0.05f},
                          .filter = Filter::BandPass, .cutoff = 900, .cutoffEnd = 2400, .resonance = 1.5f});
    s.Add(eng::Tone{.length = 0.7f, .freq = 110, .freqEnd = 55, .wave = Wave::Saw, .gain = 0.4f, .env = {}});
    s.Add(eng::NoiseBurst{.start = 0.1f, .length = 0.2f, .gain = 0.2f, .env = {}, .filter = Filter::HighPass, .cutoff = 3000});
    s.Add(eng::Tone{.start = 0.5f, .length = 0.4f, .freq = 220, .wave = Wave::Triangle, .gain = 0.3f,
                    .env = {.attack = 0.05f, .release = 0.1f}});
    s.Crackle(0.2f, 0.8f, 12, 0.3f);
    s.Add(eng::NoiseBurst{.start = 1.1f, .length = 0.5f, .gain = 0.3f, .env = {.decay = 0.1f}, .cutoff = 700});
    s.Add(eng::Tone{.start = 1.0f, .length = 0.6f, .freq = 660, .gain = 0.2f, .env = {}, .vibratoHz = 4, .vibratoDepth = 0.5f});
}

}  // namespace

// Made in parts (on threads of their own in the game) and joined, a sound has the very
// samples of the same calls on one buffer, wherever the cuts fall.
TEST(Synth, PartsJoinIntoTheWholeSound) {
    eng::Synth whole(1.25f, kRate, 7);
    Score(whole);
    for (int parts : {1, 2, 3, 7, 64}) {
        std::vector<eng::Synth> made;
        for (int p = 0; p < parts; ++p) {
            made.emplace_back(1.25f, kRate, 7, p, parts);
            Score(made.back());
        }
        eng::Synth joined = eng::Synth::Join(std::move(made));
        EXPECT_EQ(joined.Samples(), whole.Samples()) << parts << " parts";
        joined.FoldLoop(1.0f);
        eng::Synth folded = whole;
        folded.FoldLoop(1.0f);
        EXPECT_EQ(joined.Finish(0.8f), folded.Finish(0.8f)) << parts << " parts";
    }
}
