/*
 * Synthesises the game's sound effects from small recipes instead of reading recordings. A table
 * row names an effect, its variant count, its length and the function that layers tones and noise
 * bursts into a Synth. Make picks the row, seeds the Synth from kind and variant, runs the
 * function with the variant's pitch factor and finishes the samples at a common peak. Kinds and
 * Frames answer from the same table without making any sound, so callers can set up names and
 * lengths first.
 */
#include "engine/audio/EffectSynth.h"

#include <cmath>
#include <iterator>

#include "engine/audio/Synth.h"

namespace eng {

namespace {

constexpr float kPeak = 0.89f;  // a little headroom below full scale

// Variants move the same recipe up or down a little: 0, +2, -2 and +1 semitones.
float VariantPitch(int variant) {
    // Twelve semitones double the frequency, so +2 gives a factor of about 1.122 and -2 about
    // 0.891. Variants beyond the fourth reuse these steps.
    static const float kSemitones[] = {0, 2, -2, 1};
    return std::exp2(kSemitones[variant % 4] / 12.0f);
}

// The low impact layer shared by many recipes: a short tone given a high start and a low end
// frequency. It lasts 0.2 seconds, so start plus 0.2 has to fit in the recipe's length.
void Thud(Synth& s, float start, float from, float to, float gain) {
    s.Add(Tone{.start = start, .length = 0.2f, .freq = from, .freqEnd = to, .gain = gain,
               .env = {.attack = 0.002f, .decay = 0.06f}});
}

// A struck metal body: partials at the inharmonic ratios of a bar.
void Clang(Synth& s, float start, float base, float length, float gain, int partials) {
    // The three tables run in parallel, one column per partial; higher partials are quieter and
    // decay sooner. The loop stops at 4 whatever the caller asks for.
    static const float kRatio[] = {1.0f, 2.76f, 5.40f, 8.93f};
    static const float kGain[] = {0.5f, 0.35f, 0.2f, 0.12f};
    // Decay times are meant for a length of 0.55 seconds and scale with it: at 0.3 seconds the
    // first partial decays in about 0.136.
    static const float kDecay[] = {0.25f, 0.15f, 0.08f, 0.05f};
    for (int i = 0; i < partials && i < 4; ++i)
        s.Add(Tone{.start = start, .length = length, .freq = base * kRatio[i], .gain = gain * kGain[i],
                   .env = {.attack = 0.001f, .decay = kDecay[i] * length / 0.55f}});
}

// In this and the other recipes p is the variant's pitch factor. Layers with a fixed cutoff, like
// the noise here, keep their colour while the tones move.
void EnemyBeHitDead(Synth& s, float p) {
    Thud(s, 0, 140 * p, 50 * p, 0.8f);
    s.Add(NoiseBurst{.length = 0.12f, .gain = 0.5f, .env = {.decay = 0.04f}, .cutoff = 1200});
    s.Add(Tone{.start = 0.03f, .length = 0.5f, .freq = 260 * p, .freqEnd = 110 * p, .wave = Wave::Saw, .gain = 0.35f,
               .env = {.attack = 0.02f, .decay = 0.25f}, .vibratoHz = 7, .vibratoDepth = 0.3f, .lowpass = 1400});
}

// Longer and lower than the enemy's version: the saw tone falls from 200 to 70 over 0.85 seconds,
// with a band of noise beneath it that follows the pitch factor.
void PlayerBeHitDead(Synth& s, float p) {
    Thud(s, 0, 130 * p, 45 * p, 0.8f);
    s.Add(Tone{.start = 0.02f, .length = 0.85f, .freq = 200 * p, .freqEnd = 70 * p, .wave = Wave::Saw, .gain = 0.4f,
               .env = {.attack = 0.03f, .decay = 0.4f, .release = 0.08f}, .vibratoHz = 5, .vibratoDepth = 0.5f,
               .lowpass = 1000});
    s.Add(NoiseBurst{.start = 0.05f, .length = 0.6f, .gain = 0.2f, .env = {.attack = 0.05f, .decay = 0.25f},
                     .filter = Filter::BandPass, .cutoff = 900 * p, .resonance = 1.2f});
}

void PlayerBeHitNoDead(Synth& s, float p) {
    s.Add(Tone{.length = 0.25f, .freq = 330 * p, .freqEnd = 220 * p, .wave = Wave::Saw, .gain = 0.45f,
               .env = {.attack = 0.01f, .decay = 0.1f}, .lowpass = 1800});
    s.Add(NoiseBurst{.length = 0.08f, .gain = 0.4f, .env = {.decay = 0.03f}, .cutoff = 1500});
    Thud(s, 0, 120 * p, 60 * p, 0.6f);
}

// Three layers from dull to sharp: the thud, noise whose cutoff closes towards 300, and a very
// short quiet band of noise for the edge of the impact.
void WeaponHitBody(Synth& s, float p) {
    Thud(s, 0, 110 * p, 45 * p, 0.9f);
    s.Add(NoiseBurst{.length = 0.15f, .gain = 0.6f, .env = {.decay = 0.04f}, .cutoff = 900 * p, .cutoffEnd = 300});
    s.Add(NoiseBurst{.length = 0.04f, .gain = 0.2f, .env = {.decay = 0.01f}, .filter = Filter::BandPass,
                     .cutoff = 2500 * p, .resonance = 1});
}

// Brighter than the body hit: the leading noise is centred at 3200 and the thud starts higher, at
// 160.
void WeaponHitHead(Synth& s, float p) {
    s.Add(NoiseBurst{.length = 0.05f, .gain = 0.7f, .env = {.attack = 0.001f, .decay = 0.012f},
                     .filter = Filter::BandPass, .cutoff = 3200 * p, .resonance = 2});
    s.Add(Tone{.length = 0.2f, .freq = 420 * p, .freqEnd = 300 * p, .wave = Wave::Triangle, .gain = 0.4f,
               .env = {.attack = 0.001f, .decay = 0.05f}});
    Thud(s, 0, 160 * p, 60 * p, 0.7f);
}

void Buy(Synth& s, float p) {
    s.Add(NoiseBurst{.length = 0.03f, .gain = 0.2f, .env = {.decay = 0.01f}, .filter = Filter::HighPass, .cutoff = 6000});
    // Two notes a fifth apart (1976 / 1318 is about 1.5), the second 0.08 seconds later. The quiet
    // triangle an octave above the first enters with the second.
    s.Add(Tone{.length = 0.35f, .freq = 1318 * p, .gain = 0.5f, .env = {.attack = 0.002f, .decay = 0.12f}});
    s.Add(Tone{.start = 0.08f, .length = 0.4f, .freq = 1976 * p, .gain = 0.5f, .env = {.attack = 0.002f, .decay = 0.15f}});
    s.Add(Tone{.start = 0.08f, .length = 0.3f, .freq = 2637 * p, .wave = Wave::Triangle, .gain = 0.15f,
               .env = {.attack = 0.002f, .decay = 0.08f}});
}

void SwitchWeapon(Synth& s, float p) {
    // Noise swept upwards from 800 to 4000; the two ringing tones come in at 0.12 seconds, while
    // it is still sounding.
    s.Add(NoiseBurst{.length = 0.22f, .gain = 0.6f, .env = {.attack = 0.08f, .decay = 0.1f}, .filter = Filter::BandPass,
                     .cutoff = 800 * p, .cutoffEnd = 4000 * p, .resonance = 1.5f});
    s.Add(Tone{.start = 0.12f, .length = 0.23f, .freq = 2200 * p, .gain = 0.25f, .env = {.attack = 0.001f, .decay = 0.06f}});
    s.Add(Tone{.start = 0.12f, .length = 0.2f, .freq = 3310 * p, .gain = 0.15f, .env = {.attack = 0.001f, .decay = 0.04f}});
}

void SkillHitBurn(Synth& s, float p) {
    // The cutoff opens from 600 to 2500 as the noise goes on, with crackle over it and a low tone
    // below.
    s.Add(NoiseBurst{.length = 0.6f, .gain = 0.7f, .env = {.attack = 0.05f, .decay = 0.25f, .release = 0.05f},
                     .cutoff = 600 * p, .cutoffEnd = 2500 * p});
    s.Crackle(0.05f, 0.6f, 18, 0.5f);
    s.Add(Tone{.length = 0.5f, .freq = 70 * p, .freqEnd = 50 * p, .gain = 0.4f, .env = {.attack = 0.02f, .decay = 0.2f}});
}

void SkillHitGold(Synth& s, float p) {
    // Root, fifth and octave, started 0.06 seconds apart. The last begins at 0.12 and ends at
    // 0.57, inside the recipe's 0.6 seconds.
    const float notes[] = {1567, 2349, 3136};
    for (int i = 0; i < 3; ++i)
        s.Add(Tone{.start = 0.06f * i, .length = 0.45f, .freq = notes[i] * p, .gain = 0.35f,
                   .env = {.attack = 0.002f, .decay = 0.18f}});
    s.Add(NoiseBurst{.length = 0.3f, .gain = 0.12f, .env = {.decay = 0.08f}, .filter = Filter::HighPass, .cutoff = 7000});
}

void SkillHitSuckBlood(Synth& s, float p) {
    // The tone and the noise band fall together, 600 to 180 and 1200 to 400, so they are heard as
    // one downward pull.
    s.Add(Tone{.length = 0.5f, .freq = 600 * p, .freqEnd = 180 * p, .gain = 0.5f, .env = {.attack = 0.03f, .decay = 0.25f},
               .vibratoHz = 12, .vibratoDepth = 1});
    s.Add(NoiseBurst{.length = 0.45f, .gain = 0.4f, .env = {.attack = 0.05f, .decay = 0.18f}, .filter = Filter::BandPass,
                     .cutoff = 1200 * p, .cutoffEnd = 400 * p, .resonance = 3});
}

void WeaponHitFloor(Synth& s, float p) {
    Thud(s, 0, 90 * p, 40 * p, 0.8f);
    s.Add(NoiseBurst{.length = 0.18f, .gain = 0.7f, .env = {.decay = 0.05f}, .cutoff = 500 * p});
    s.Crackle(0.02f, 0.12f, 6, 0.2f);
}

void WeaponHitWeapon(Synth& s, float p) {
    // Uses all four partials; with a base of 620 the highest lies near 5537 before the variant's
    // pitch factor.
    Clang(s, 0, 620 * p, 0.55f, 1, 4);
    s.Add(NoiseBurst{.length = 0.03f, .gain = 0.5f, .env = {.decay = 0.008f}, .filter = Filter::HighPass, .cutoff = 3000});
}

void WeaponHitSwordHitPlayer(Synth& s, float p) {
    s.Add(NoiseBurst{.length = 0.12f, .gain = 0.5f, .env = {.attack = 0.03f, .decay = 0.05f}, .filter = Filter::HighPass,
                     .cutoff = 2500 * p, .cutoffEnd = 5000 * p});
    // Clang and thud share the 0.08 second start, so the noise before them leads into a single
    // impact.
    Clang(s, 0.08f, 900 * p, 0.3f, 0.6f, 2);
    Thud(s, 0.08f, 120 * p, 50 * p, 0.6f);
}

void WolfmanBeHit(Synth& s, float p) {
    // Saw and square move an octave apart throughout (480 to 260 over 240 to 130). The 28 Hz
    // vibrato is far faster than in the other recipes and roughens the voice.
    s.Add(Tone{.length = 0.4f, .freq = 480 * p, .freqEnd = 260 * p, .wave = Wave::Saw, .gain = 0.5f,
               .env = {.attack = 0.01f, .decay = 0.18f}, .vibratoHz = 28, .vibratoDepth = 1.2f, .lowpass = 2200});
    s.Add(Tone{.length = 0.35f, .freq = 240 * p, .freqEnd = 130 * p, .wave = Wave::Square, .gain = 0.25f,
               .env = {.attack = 0.01f, .decay = 0.15f}, .lowpass = 900, .pulseWidth = 0.3f});
    Thud(s, 0, 120 * p, 50 * p, 0.5f);
}

// A short brass call up the major triad to a held top note over the full chord.
void Success(Synth& s, float p) {
    const float c5 = 523.25f * p;
    const float steps[] = {1.0f, 1.2599f, 1.4983f};  // root, major third, fifth
    // One note of the call. Notes longer than 0.5 seconds get a decay of 0.9, the short ones pass
    // 0.
    auto brass = [&](float start, float length, float freq, float gain) {
        s.Add(Tone{.start = start, .length = length, .freq = freq, .wave = Wave::Saw, .gain = gain,
                   .env = {.attack = 0.02f, .decay = length > 0.5f ? 0.9f : 0, .release = 0.04f},
                   .vibratoHz = 5, .vibratoDepth = 0.12f, .lowpass = 2500});
    };
    // Notes start at 0, 0.13 and 0.26 and last 0.12, leaving a gap of 0.01 between them; the chord
    // follows on the next step, 0.39.
    for (int i = 0; i < 3; ++i) brass(0.13f * i, 0.12f, c5 * steps[i], 0.4f);
    // The octave is the loudest chord note, so it still leads over the third and fifth at 0.22.
    brass(0.39f, 1.15f, c5 * 2, 0.4f);
    brass(0.39f, 1.15f, c5 * steps[1], 0.22f);
    brass(0.39f, 1.15f, c5 * steps[2], 0.22f);
    s.Add(Tone{.start = 0.39f, .length = 0.6f, .freq = 98 * p, .freqEnd = 80 * p, .gain = 0.5f,
               .env = {.attack = 0.003f, .decay = 0.2f}});
}

// A tone and a burst of high noise, both over within 0.03 seconds; only the tone follows the pitch
// factor.
void Click(Synth& s, float p) {
    s.Add(Tone{.length = 0.03f, .freq = 1800 * p, .gain = 0.6f, .env = {.attack = 0.001f, .decay = 0.008f}});
    s.Add(NoiseBurst{.length = 0.015f, .gain = 0.4f, .env = {.attack = 0.001f, .decay = 0.004f},
                     .filter = Filter::HighPass, .cutoff = 4000});
}

struct Recipe {
    const char* name;
    int variants;
    float seconds;
    void (*make)(Synth&, float pitch);
};

// The position of a row is the kind number. It feeds the seed in Make and the clip order in
// AudioLibrary, so inserting or moving a row changes the noise of the rows it shifts; appending
// leaves the others as they are.
const Recipe kRecipes[] = {
    {"EnemyBeHitDead", 3, 0.55f, EnemyBeHitDead},
    {"PlayerBeHitDead", 3, 0.9f, PlayerBeHitDead},
    {"PlayerBeHitNoDead", 3, 0.3f, PlayerBeHitNoDead},
    {"WeaponHitBody", 3, 0.25f, WeaponHitBody},
    {"WeaponHitHead", 3, 0.3f, WeaponHitHead},
    {"Buy", 2, 0.5f, Buy},
    {"SwitchWeapon", 3, 0.35f, SwitchWeapon},
    {"SkillHitBurn", 3, 0.7f, SkillHitBurn},
    {"SkillHitGold", 3, 0.6f, SkillHitGold},
    {"SkillHitSuckBlood", 3, 0.6f, SkillHitSuckBlood},
    {"WeaponHitFloor", 3, 0.25f, WeaponHitFloor},
    {"WeaponHitWeapon", 3, 0.6f, WeaponHitWeapon},
    {"WeaponHitSwordHitPlayer", 3, 0.4f, WeaponHitSwordHitPlayer},
    {"WolfmanBeHit", 3, 0.5f, WolfmanBeHit},
    {"Success", 2, 1.6f, Success},
    {"Click", 2, 0.06f, Click},
};

}  // namespace

// Built on the first call and then shared. Initialisation of a local static is thread-safe, which
// matters because the library's workers call this too.
const std::vector<EffectSynth::Kind>& EffectSynth::Kinds() {
    static const std::vector<Kind> kinds = [] {
        std::vector<Kind> list;
        for (const Recipe& r : kRecipes) list.push_back({r.name, r.variants});
        return list;
    }();
    return kinds;
}

// Uses the same seconds and sample rate as Make, so a length can be told before the samples exist.
// An unknown kind gives 0.
int EffectSynth::Frames(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kRecipes))) return 0;
    return Synth::FramesIn(kRecipes[kind].seconds, AudioClip::kSampleRate);
}

// An unknown kind gives an empty clip. The variant is not checked against the table; callers keep
// it at 0 or above and below the row's count.
AudioClip EffectSynth::Make(int kind, int variant) {
    if (kind < 0 || kind >= static_cast<int>(std::size(kRecipes))) return {};
    const Recipe& r = kRecipes[kind];
    // A fixed seed per kind and variant makes the result repeatable: kind 3, variant 2 gives 3 *
    // 16 + 2 + 1 = 51. Seeds stay distinct as long as a kind has at most 16 variants.
    Synth synth(r.seconds, AudioClip::kSampleRate, static_cast<std::uint32_t>(kind * 16 + variant + 1));
    r.make(synth, VariantPitch(variant));
    AudioClip clip;
    // Variants count from 0 in code and from 1 in names, matching the names AudioLibrary gives its
    // clips.
    clip.name = std::string(r.name) + "_" + std::to_string(variant + 1);
    clip.samples = synth.Finish(kPeak);
    return clip;
}

}  // namespace eng
