#include "engine/audio/MusicSynth.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

#include "engine/audio/Synth.h"

namespace eng {

namespace {

constexpr float kBeat = 0.5f;  // 120 beats a minute
constexpr int kBars = 16;
constexpr float kLoop = kBars * 4 * kBeat;
constexpr float kTail = 2.0f;  // room for the last notes to ring before they are folded back
// The music is the longest clip to make, and the game's first screen waits for it: it is
// made in stretches of time on threads of its own.
constexpr unsigned kMaxParts = 4;

float Hz(int midi) { return 440.0f * std::exp2((midi - 69) / 12.0f); }

struct Note {
    int midi;  // 0 rests
    float beats;
};

// Two beats each: the chord of each half bar, as its root for the bass and three tones above.
struct Chord {
    int root;
    int tones[3];
};
const Chord kC{36, {60, 64, 67}}, kG{43, {59, 62, 67}}, kAm{45, {60, 64, 69}}, kF{41, {60, 65, 69}};
const Chord* const kHalfBars[kBars * 2] = {
    &kC, &kC, &kG, &kG, &kAm, &kAm, &kF, &kF, &kC, &kC, &kG, &kG, &kF, &kF, &kG, &kG,
    &kAm, &kAm, &kF, &kF, &kC, &kC, &kG, &kG, &kF, &kF, &kG, &kG, &kC, &kC, &kC, &kG,
};

// The tune; the last note is a pickup that leads back into the first bar.
const Note kMelody[] = {
    {72, 1}, {67, 0.5f}, {72, 0.5f}, {76, 1}, {79, 1},             // C
    {77, 0.5f}, {76, 0.5f}, {74, 1}, {71, 1}, {74, 1},             // G
    {76, 1}, {81, 0.5f}, {79, 0.5f}, {76, 1}, {72, 1},             // Am
    {77, 1.5f}, {76, 0.5f}, {74, 1}, {72, 1},                      // F
    {76, 1}, {79, 0.5f}, {76, 0.5f}, {84, 1.5f}, {79, 0.5f},       // C
    {83, 0.5f}, {81, 0.5f}, {79, 1}, {74, 1}, {79, 1},             // G
    {81, 1}, {79, 0.5f}, {77, 0.5f}, {76, 1}, {77, 1},             // F
    {79, 3}, {0, 1},                                               // G, under a snare roll
    {69, 1}, {72, 0.5f}, {76, 0.5f}, {81, 2},                      // Am
    {81, 0.5f}, {79, 0.5f}, {77, 1}, {72, 1}, {77, 1},             // F
    {76, 1}, {79, 1}, {84, 1}, {79, 1},                            // C
    {83, 1.5f}, {81, 0.5f}, {79, 1}, {74, 1},                      // G
    {77, 1}, {81, 1}, {84, 1}, {81, 1},                            // F
    {83, 1}, {86, 1}, {83, 0.5f}, {81, 0.5f}, {79, 1},             // G
    {84, 1.5f}, {79, 0.5f}, {76, 1}, {79, 1},                      // C
    {84, 2}, {0, 1}, {67, 1},                                      // C, pickup
};

void Melody(Synth& s) {
    float t = 0;
    for (const Note& n : kMelody) {
        float length = n.beats * kBeat;
        if (n.midi > 0) {
            s.Add(Tone{.start = t, .length = length * 0.95f, .freq = Hz(n.midi), .wave = Wave::Square, .gain = 0.16f,
                       .env = {.attack = 0.01f, .decay = 0.6f, .release = 0.03f}, .vibratoHz = 5.5f,
                       .vibratoDepth = 0.1f, .lowpass = 3200, .pulseWidth = 0.3f});
            s.Add(Tone{.start = t, .length = length * 0.95f, .freq = Hz(n.midi) * 2, .wave = Wave::Sine, .gain = 0.05f,
                       .env = {.attack = 0.01f, .decay = 0.3f, .release = 0.03f}});
        }
        t += length;
    }
}

void Harmony(Synth& s) {
    for (int half = 0; half < kBars * 2; ++half) {
        const Chord& c = *kHalfBars[half];
        float start = half * 2 * kBeat;
        // Bass: root on the beat, fifth on the off-beat, in eighths.
        for (int e = 0; e < 4; ++e) {
            int midi = c.root + (e % 2 == 1 ? 7 : 0);
            s.Add(Tone{.start = start + e * kBeat / 2, .length = kBeat / 2, .freq = Hz(midi), .wave = Wave::Triangle,
                       .gain = 0.28f, .env = {.attack = 0.004f, .decay = 0.2f, .release = 0.02f}});
        }
        // Chords: a march stab on each beat.
        for (int b = 0; b < 2; ++b)
            for (int tone : c.tones)
                s.Add(Tone{.start = start + b * kBeat, .length = kBeat * 0.9f, .freq = Hz(tone), .wave = Wave::Saw,
                           .gain = 0.045f, .env = {.attack = 0.01f, .decay = 0.18f, .release = 0.03f},
                           .lowpass = 1600});
    }
}

void Kick(Synth& s, float t) {
    s.Add(Tone{.start = t, .length = 0.25f, .freq = 150, .freqEnd = 45, .gain = 0.5f,
               .env = {.attack = 0.002f, .decay = 0.08f}});
}

void Snare(Synth& s, float t, float gain) {
    s.Add(NoiseBurst{.start = t, .length = 0.15f, .gain = gain, .env = {.attack = 0.001f, .decay = 0.045f},
                     .filter = Filter::BandPass, .cutoff = 1800, .resonance = 0.8f});
    s.Add(Tone{.start = t, .length = 0.08f, .freq = 210, .freqEnd = 160, .wave = Wave::Triangle, .gain = gain * 0.4f,
               .env = {.attack = 0.001f, .decay = 0.03f}});
}

void Drums(Synth& s) {
    for (int bar = 0; bar < kBars; ++bar) {
        float t = bar * 4 * kBeat;
        Kick(s, t);
        Kick(s, t + 2 * kBeat);
        bool roll = bar == 7 || bar == kBars - 1;
        for (int b = 1; b < 4; b += 2) Snare(s, t + b * kBeat, 0.3f);
        if (roll)  // sixteenths across the last beat, growing
            for (int i = 0; i < 4; ++i) Snare(s, t + 3 * kBeat + i * kBeat / 4, 0.12f + 0.05f * i);
        for (int e = 0; e < 8; ++e)
            s.Add(NoiseBurst{.start = t + e * kBeat / 2, .length = 0.05f, .gain = e % 2 ? 0.06f : 0.1f,
                             .env = {.attack = 0.001f, .decay = 0.015f}, .filter = Filter::HighPass, .cutoff = 7000});
    }
}

Synth Score(int part, int parts) {
    Synth synth(kLoop + kTail, AudioClip::kSampleRate, 7, part, parts);
    Melody(synth);
    Harmony(synth);
    Drums(synth);
    return synth;
}

}  // namespace

int MusicSynth::Frames() { return Synth::LoopFramesIn(kLoop, AudioClip::kSampleRate); }

AudioClip MusicSynth::Make() {
    const int parts = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMaxParts));
    std::vector<std::future<Synth>> later;
    for (int p = 1; p < parts; ++p) later.push_back(std::async(std::launch::async, Score, p, parts));
    std::vector<Synth> made;
    made.push_back(Score(0, parts));
    for (auto& part : later) made.push_back(part.get());
    Synth synth = Synth::Join(std::move(made));
    synth.FoldLoop(kLoop);
    AudioClip clip;
    clip.name = kName;
    clip.samples = synth.Finish(0.8f);
    return clip;
}

}  // namespace eng
