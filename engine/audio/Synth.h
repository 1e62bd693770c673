#pragma once
#include <cstdint>
#include <vector>

namespace eng {

enum class Wave { Sine, Triangle, Square, Saw };
enum class Filter { LowPass, BandPass, HighPass };

// Loudness over a note's life: a linear rise, an exponential fall (time constant `decay`,
// 0 holds the level) and a short linear release at the end so that no note clicks.
struct Envelope {
    float attack = 0.005f;
    float decay = 0;
    float release = 0.01f;
};

struct Tone {
    float start = 0, length = 0.1f;  // seconds
    float freq = 440, freqEnd = 0;   // Hz; freqEnd > 0 glides there over the length
    Wave wave = Wave::Sine;
    float gain = 0.5f;
    Envelope env;
    float vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
    float lowpass = 0;                      // Hz, 0 leaves the tone open
    float pulseWidth = 0.5f;                // Square only
};

struct NoiseBurst {
    float start = 0, length = 0.1f;
    float gain = 0.5f;
    Envelope env;
    Filter filter = Filter::LowPass;
    float cutoff = 2000, cutoffEnd = 0;  // Hz; cutoffEnd > 0 sweeps there
    float resonance = 0.7f;              // filter Q
};

// Builds one sound in a buffer from oscillators, filtered noise and envelopes. Deterministic:
// the same calls with the same seed give the same samples on every machine.
//
// A long sound can be made in parts on several threads: part `part` of `parts` holds only its
// stretch of the whole, but every part takes the same calls, and joined in order they give the
// very samples one whole buffer would have.
class Synth {
public:
    explicit Synth(float seconds, int sampleRate, std::uint32_t seed = 1);
    Synth(float seconds, int sampleRate, std::uint32_t seed, int part, int parts);
    // Joins every part of one sound, in order, into the whole.
    static Synth Join(std::vector<Synth> parts);
    // Samples in a sound of `seconds`, and in one made to loop at `seconds` by FoldLoop.
    static int FramesIn(float seconds, int sampleRate);
    static int LoopFramesIn(float seconds, int sampleRate);

    void Add(const Tone& tone);
    void Add(const NoiseBurst& noise);
    // Short random clicks, for fire and grit.
    void Crackle(float start, float length, int count, float gain);

    // Both on the whole sound (not on a part). Folds everything past `seconds` back onto the
    // start and cuts there, so that the buffer loops without a seam.
    void FoldLoop(float seconds);
    // Scales to the given peak (a silent buffer stays silent) and hands the samples over.
    std::vector<float> Finish(float peak);

    int Rate() const { return _rate; }
    // This part's stretch of the sound (the whole of it unless made in parts).
    const std::vector<float>& Samples() const { return _buffer; }

private:
    float NextNoise();
    void SkipNoise(int count);
    int Index(float seconds) const;

    std::vector<float> _buffer;  // samples _from.._to of the whole
    int _size, _from, _to;       // _size: the whole sound's length
    int _rate;
    std::uint32_t _state;
};

}  // namespace eng
