/*
 * Judges the synthesised effects by measuring their samples. Kinds() gives a table of names and
 * variant counts, and Make takes an index into that table, so the order of the table matters to
 * callers. The tests walk it for length, level and quiet edges, then check repeatability and
 * indexes outside it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/EffectSynth.h"

namespace {

// Root of the mean squared sample. The sum is kept in double so that small squares are not lost in
// a long clip, and an empty clip gives 0 instead of a division by zero.
float Rms(const eng::AudioClip& clip) {
    double sum = 0;
    for (float s : clip.samples) sum += double(s) * s;
    return clip.samples.empty() ? 0.0f : float(std::sqrt(sum / clip.samples.size()));
}

}  // namespace

TEST(EffectSynth, SixteenKindsInTheGamesOrder) {
    const auto& kinds = eng::EffectSynth::Kinds();
    ASSERT_EQ(kinds.size(), 16u);
    EXPECT_EQ(kinds.front().name, "EnemyBeHitDead");
    EXPECT_EQ(kinds[3].name, "WeaponHitBody");
    EXPECT_EQ(kinds[13].name, "WolfmanBeHit");
    EXPECT_EQ(kinds.back().name, "Click");
}

// Every variant must be heard (loud enough, with body rather than one spike), must not hit
// full scale, and must hold only finite samples.
TEST(EffectSynth, EveryVariantIsAudibleAndUnclipped) {
    const auto& kinds = eng::EffectSynth::Kinds();
    for (int k = 0; k < int(kinds.size()); ++k) {
        EXPECT_GE(kinds[k].variants, 2) << kinds[k].name;
        EXPECT_LE(kinds[k].variants, 4) << kinds[k].name;
        for (int v = 0; v < kinds[k].variants; ++v) {
            eng::AudioClip clip = eng::EffectSynth::Make(k, v);
            SCOPED_TRACE(clip.name);
            // Variants count from 0 in the call but from 1 in the name: Make(3, 0) is
            // WeaponHitBody_1.
            EXPECT_EQ(clip.name, kinds[k].name + "_" + std::to_string(v + 1));
            EXPECT_GT(clip.Duration(), 0.03f);
            EXPECT_LT(clip.Duration(), 2.0f);
            bool finite = true;
            for (float s : clip.samples) finite = finite && std::isfinite(s);
            EXPECT_TRUE(finite);
            EXPECT_GT(clip.Peak(), 0.3f);
            EXPECT_LT(clip.Peak(), 0.99f);
            // One sample of 0.9 among 4410 silent ones passes the peak check but gives only about
            // 0.014 here.
            EXPECT_GT(Rms(clip), 0.02f);
            // Starts and ends quietly: no click when a voice begins or is cut at its end.
            EXPECT_LT(std::fabs(clip.samples.front()), 0.05f);
            EXPECT_LT(std::fabs(clip.samples.back()), 0.05f);
        }
    }
}

TEST(EffectSynth, VariantsDifferAndRepeatExactly) {
    eng::AudioClip a = eng::EffectSynth::Make(3, 0);
    eng::AudioClip again = eng::EffectSynth::Make(3, 0);
    eng::AudioClip b = eng::EffectSynth::Make(3, 1);
    EXPECT_EQ(a.samples, again.samples);
    EXPECT_NE(a.samples, b.samples);
}

TEST(EffectSynth, UnknownKindGivesAnEmptyClip) {
    // 16 is the first index past the table.
    EXPECT_TRUE(eng::EffectSynth::Make(16, 0).samples.empty());
    EXPECT_TRUE(eng::EffectSynth::Make(-1, 0).samples.empty());
}
