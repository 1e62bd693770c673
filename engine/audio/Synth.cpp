/*
 * Renders tones, filtered noise bursts and clicks by adding them into a float buffer, which is
 * then optionally folded into a loop and scaled to a peak. Each Add turns seconds into sample
 * positions in the whole sound, then runs an oscillator or noise through a filter and an envelope.
 * All noise comes from one generator state, so the order of calls shapes the result. Parts of a
 * split sound must therefore draw the same count of random numbers per call, even for samples they
 * do not store.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Smooths the jump of a saw or square edge so high notes do not alias into hiss.
float PolyBlep(float t, float dt) {
    // Just after the jump: the correction runs from -1 at the edge to 0 one step later. For a saw
    // at phase 0 this gives -1 - (-1) = 0, the middle of the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Keeps a phase in 0..1. Phases step by less than a cycle, so one subtraction does, and it
// gives exactly what subtracting the floor would.
float Wrap(float x) {
    if (x >= 0 && x < 2) return x >= 1 ? x - 1 : x;
    return x - std::floor(x);
}

// One wave shape per instance, so the per-sample loop does not branch on it.
template <Wave kWave>
float Oscillator(float phase, float dt, float pulseWidth) {
    if constexpr (kWave == Wave::Sine) {
        return std::sin(kTwoPi * phase);
    } else if constexpr (kWave == Wave::Triangle) {
        return 1 - 4 * std::fabs(phase - 0.5f);
    } else if constexpr (kWave == Wave::Saw) {
        return 2 * phase - 1 - PolyBlep(phase, dt);
    } else {
        float v = phase < pulseWidth ? 1.0f : -1.0f;
        // A pulse has two edges: it rises at phase 0 and falls at pulseWidth, where the shifted
        // phase wraps to 0.
        return v + PolyBlep(phase, dt) - PolyBlep(Wrap(phase + 1 - pulseWidth), dt);
    }
}

// Walks an envelope one sample at a time without calling exp per sample.
class EnvelopeWalk {
public:
    // Attack and release last at least one sample, which keeps the divisions in Next from dividing
    // by zero. The release is also held to the note's length.
    EnvelopeWalk(const Envelope& env, int rate, int length)
        : _attack(std::max(1, static_cast<int>(env.attack * rate))),
          _release(std::clamp(static_cast<int>(env.release * rate), 1, std::max(1, length))),
          _length(length),
          _fall(env.decay > 0 ? std::exp(-1.0f / (env.decay * rate)) : 1.0f) {}

    float Next() {
        // The fall begins once the attack is over, as _held is not touched before that.
        float level = _i < _attack ? static_cast<float>(_i) / _attack : (_held *= _fall);
        int left = _length - _i;
        // The release multiplies whatever level is left, so it also works on a note too short to
        // finish its attack.
        if (left < _release) level *= static_cast<float>(left) / _release;
        ++_i;
        return level;
    }

private:
    int _attack, _release, _length;
    float _fall;
    float _held = 1;
    int _i = 0;
};

// Zero-delay state-variable filter: stays stable while its cutoff sweeps.
class StateVariableFilter {
public:
    void Tune(float cutoff, float q, int rate) {
        // The tangent below grows without bound towards half the sample rate, so the cutoff stops
        // short of it.
        cutoff = std::clamp(cutoff, 20.0f, 0.45f * rate);
        float g = std::tan(3.14159265f * cutoff / rate);
        _k = 1 / std::max(q, 0.1f);
        _a1 = 1 / (1 + g * (g + _k));
        _a2 = g * _a1;
        _a3 = g * _a2;
    }
    float Run(float x, Filter kind) {
        float v3 = x - _ic2;
        float v1 = _a1 * _ic1 + _a2 * v3;
        float v2 = _ic2 + _a2 * _ic1 + _a3 * v3;
        _ic1 = 2 * v1 - _ic1;
        _ic2 = 2 * v2 - _ic2;
        switch (kind) {
            case Filter::LowPass: return v2;
            // The band output peaks at Q, so multiplying by _k, which is 1/Q, keeps its peak at 1
            // for any resonance.
            case Filter::BandPass: return v1 * _k;
            case Filter::HighPass: return x - _k * v1 - v2;
        }
        return v2;
    }

private:
    float _k = 1, _a1 = 0, _a2 = 0, _a3 = 0;
    float _ic1 = 0, _ic2 = 0;
};

// A tone's samples from `begin` to `stop`, added where they fall at `from` or later. The ones
// before `from` are still worked out, as phase, envelope and filter carry on from the start.
struct Stretch {
    int begin, stop, from;
    float* out;  // the sample at `from`
};

template <Wave kWave, bool kVibrato>
void RenderTone(const Tone& t, int rate, int length, Stretch s) {
    EnvelopeWalk env(t.env, rate, length);
    float freq = t.freq;
    // A constant ratio per sample makes the glide even in pitch: from 150 to 45 Hz it passes about
    // 82 Hz half way.
    float glide = t.freqEnd > 0 ? std::pow(t.freqEnd / t.freq, 1.0f / length) : 1.0f;
    // A coefficient of 1 makes both smoothing stages below pass the wave through unchanged.
    float lowpass = t.lowpass > 0 ? 1 - std::exp(-kTwoPi * t.lowpass / rate) : 1.0f;
    float vibratoStep = t.vibratoHz / rate;
    float phase = 0, vibratoPhase = 0, lp1 = 0, lp2 = 0;
    for (int i = s.begin; i < s.stop; ++i) {
        float f = freq;
        if constexpr (kVibrato) {
            f *= std::exp2(t.vibratoDepth * std::sin(kTwoPi * vibratoPhase) / 12.0f);
            vibratoPhase = Wrap(vibratoPhase + vibratoStep);
        }
        float dt = std::min(f / rate, 0.5f);
        float v = Oscillator<kWave>(phase, dt, t.pulseWidth);
        phase = Wrap(phase + dt);
        freq *= glide;
        lp1 += lowpass * (v - lp1);
        lp2 += lowpass * (lp1 - lp2);
        float sample = t.gain * env.Next() * lp2;
        if (i >= s.from) s.out[i - s.from] += sample;
    }
}

template <bool kVibrato>
void RenderTone(const Tone& t, int rate, int length, Stretch s) {
    switch (t.wave) {
        case Wave::Sine: return RenderTone<Wave::Sine, kVibrato>(t, rate, length, s);
        case Wave::Triangle: return RenderTone<Wave::Triangle, kVibrato>(t, rate, length, s);
        case Wave::Square: return RenderTone<Wave::Square, kVibrato>(t, rate, length, s);
        case Wave::Saw: return RenderTone<Wave::Saw, kVibrato>(t, rate, length, s);
    }
}

}  // namespace

Synth::Synth(float seconds, int sampleRate, std::uint32_t seed) : Synth(seconds, sampleRate, seed, 0, 1) {}

Synth::Synth(float seconds, int sampleRate, std::uint32_t seed, int part, int parts)
    : _size(FramesIn(seconds, sampleRate)),
      _rate(sampleRate),
      _state(seed ? seed : 0x9e3779b9u) {
    parts = std::max(1, parts);
    part = std::clamp(part, 0, parts - 1);
    // Neighbours compute their shared border with the same formula, so there is no gap or overlap:
    // 10 samples in 3 parts split at 0, 3, 6 and 10. The product is 64-bit so that it cannot
    // overflow.
    _from = static_cast<int>(std::int64_t{_size} * part / parts);
    _to = static_cast<int>(std::int64_t{_size} * (part + 1) / parts);
    _buffer.assign(static_cast<std::size_t>(_to - _from), 0.0f);
}

Synth Synth::Join(std::vector<Synth> parts) {
    if (parts.empty()) return Synth(0, 1);
    std::vector<float> whole;
    whole.reserve(static_cast<std::size_t>(parts.front()._size));
    for (const Synth& part : parts) whole.insert(whole.end(), part._buffer.begin(), part._buffer.end());
    Synth joined = std::move(parts.front());
    joined._buffer = std::move(whole);
    // With a single part, back() is the front just moved from, but a move leaves its plain int _to
    // intact.
    joined._to = parts.back()._to;
    return joined;
}

int Synth::Index(float seconds) const { return static_cast<int>(std::lround(seconds * _rate)); }

float Synth::NextNoise() {
    // Xorshift would stay at zero for ever from a zero state, so the constructor swaps a zero seed
    // for a constant.
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    // The top 24 bits fit a float exactly and map to -1 up to just below 1.
    return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
}

void Synth::SkipNoise(int count) {
    for (int i = 0; i < count; ++i) NextNoise();
}

void Synth::Add(const Tone& t) {
    int begin = std::max(0, Index(t.start));
    int end = std::min(_size, Index(t.start + t.length));
    int length = Index(t.length);
    int stop = std::min(end, _to);
    // A tone draws no noise, so a part it does not reach can leave at once.
    if (end <= begin || length <= 0 || stop <= std::max(begin, _from)) return;
    Stretch s{begin, stop, _from, _buffer.data()};
    if (t.vibratoDepth > 0)
        RenderTone<true>(t, _rate, length, s);
    else
        RenderTone<false>(t, _rate, length, s);
}

void Synth::Add(const NoiseBurst& n) {
    int begin = std::max(0, Index(n.start));
    int end = std::min(_size, Index(n.start + n.length));
    int length = Index(n.length);
    if (end <= begin || length <= 0) return;
    // Outside this part the burst is not heard, but the noise it draws still moves the
    // generator on for the sounds after it.
    int stop = std::min(end, _to);
    // For a part holding 100 to 200, a burst at 20 to 60 renders nothing and skips 40 draws; one
    // at 180 to 230 renders 20 and skips 30; one at 250 to 300 is caught by the next line and
    // skips 50.
    if (stop <= _from) stop = begin;
    stop = std::max(stop, begin);
    EnvelopeWalk env(n.env, _rate, length);
    StateVariableFilter filter;
    float cutoff = n.cutoff;
    constexpr int kRetune = 16;
    float sweep = n.cutoffEnd > 0 ? std::pow(n.cutoffEnd / n.cutoff, static_cast<float>(kRetune) / length) : 1.0f;
    for (int i = begin; i < stop; ++i) {
        // Tuning needs a tangent, so the cutoff moves every 16 samples, and sweep is the ratio for
        // that many.
        if ((i - begin) % kRetune == 0) {
            filter.Tune(cutoff, n.resonance, _rate);
            cutoff *= sweep;
        }
        float sample = n.gain * env.Next() * filter.Run(NextNoise(), n.filter);
        if (i >= _from) _buffer[i - _from] += sample;
    }
    SkipNoise(end - stop);
}

void Synth::Crackle(float start, float length, int count, float gain) {
    constexpr int kClick = 48;
    int begin = std::max(0, Index(start));
    // Leaves room for a click that starts late to end within the length.
    int span = std::max(1, Index(length) - kClick);
    for (int c = 0; c < count; ++c) {
        int at = begin + static_cast<int>((NextNoise() * 0.5f + 0.5f) * span);
        float amp = gain * (0.4f + 0.6f * std::fabs(NextNoise()));
        // Bounded by the whole sound and not by this part, so each part makes the same draws.
        for (int i = at; i < at + kClick && i < _size; ++i) {
            float sample = amp * NextNoise() * std::exp(-(i - at) / 8.0f);
            if (i >= _from && i < _to) _buffer[i - _from] += sample;
        }
    }
}

int Synth::FramesIn(float seconds, int sampleRate) { return static_cast<int>(std::max(0.0f, seconds) * sampleRate); }

int Synth::LoopFramesIn(float seconds, int sampleRate) {
    // At least one sample, as FoldLoop takes a remainder by this count.
    return std::max(1, static_cast<int>(std::lround(seconds * sampleRate)));
}

void Synth::FoldLoop(float seconds) {
    std::size_t n = static_cast<std::size_t>(LoopFramesIn(seconds, _rate));
    if (_buffer.size() < n) _buffer.resize(n, 0.0f);
    // The remainder lets a tail longer than the loop wrap more than once: with n = 4, sample 9
    // lands on 1. Writes stay below n, so the samples still to be read are unchanged.
    for (std::size_t i = n; i < _buffer.size(); ++i) _buffer[i % n] += _buffer[i];
    _buffer.resize(n);
    _size = _to = static_cast<int>(n);
}

std::vector<float> Synth::Finish(float peak) {
    // Measured here because added and folded sounds can rise above their own gains. Call this
    // last: the buffer is moved out.
    float loudest = 0;
    for (float s : _buffer) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0) {
        float scale = peak / loudest;
        for (float& s : _buffer) s *= scale;
    }
    return std::move(_buffer);
}

}  // namespace eng
