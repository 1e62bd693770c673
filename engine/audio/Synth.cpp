#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Smooths the jump of a saw or square edge so high notes do not alias into hiss.
float PolyBlep(float t, float dt) {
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

float Oscillator(Wave wave, float phase, float dt, float pulseWidth) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Triangle:
            return 1 - 4 * std::fabs(phase - 0.5f);
        case Wave::Saw:
            return 2 * phase - 1 - PolyBlep(phase, dt);
        case Wave::Square: {
            float v = phase < pulseWidth ? 1.0f : -1.0f;
            float shifted = phase + 1 - pulseWidth;
            return v + PolyBlep(phase, dt) - PolyBlep(shifted - std::floor(shifted), dt);
        }
    }
    return 0;
}

// Walks an envelope one sample at a time without calling exp per sample.
class EnvelopeWalk {
public:
    EnvelopeWalk(const Envelope& env, int rate, int length)
        : _attack(std::max(1, static_cast<int>(env.attack * rate))),
          _release(std::clamp(static_cast<int>(env.release * rate), 1, std::max(1, length))),
          _length(length),
          _fall(env.decay > 0 ? std::exp(-1.0f / (env.decay * rate)) : 1.0f) {}

    float Next() {
        float level = _i < _attack ? static_cast<float>(_i) / _attack : (_held *= _fall);
        int left = _length - _i;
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
            case Filter::BandPass: return v1 * _k;
            case Filter::HighPass: return x - _k * v1 - v2;
        }
        return v2;
    }

private:
    float _k = 1, _a1 = 0, _a2 = 0, _a3 = 0;
    float _ic1 = 0, _ic2 = 0;
};

}  // namespace

Synth::Synth(float seconds, int sampleRate, std::uint32_t seed)
    : _buffer(static_cast<std::size_t>(std::max(0.0f, seconds) * sampleRate), 0.0f),
      _rate(sampleRate),
      _state(seed ? seed : 0x9e3779b9u) {}

int Synth::Index(float seconds) const { return static_cast<int>(std::lround(seconds * _rate)); }

float Synth::NextNoise() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(_state >> 8) / 8388608.0f - 1.0f;
}

void Synth::Add(const Tone& t) {
    int begin = std::max(0, Index(t.start));
    int end = std::min(static_cast<int>(_buffer.size()), Index(t.start + t.length));
    int length = Index(t.length);
    if (end <= begin || length <= 0) return;
    EnvelopeWalk env(t.env, _rate, length);
    float freq = t.freq;
    float glide = t.freqEnd > 0 ? std::pow(t.freqEnd / t.freq, 1.0f / length) : 1.0f;
    float lowpass = t.lowpass > 0 ? 1 - std::exp(-kTwoPi * t.lowpass / _rate) : 1.0f;
    float phase = 0, vibratoPhase = 0, lp1 = 0, lp2 = 0;
    for (int i = begin; i < end; ++i) {
        float f = freq;
        if (t.vibratoDepth > 0) {
            f *= std::exp2(t.vibratoDepth * std::sin(kTwoPi * vibratoPhase) / 12.0f);
            vibratoPhase += t.vibratoHz / _rate;
            vibratoPhase -= std::floor(vibratoPhase);
        }
        float dt = std::min(f / _rate, 0.5f);
        float v = Oscillator(t.wave, phase, dt, t.pulseWidth);
        phase += dt;
        phase -= std::floor(phase);
        freq *= glide;
        lp1 += lowpass * (v - lp1);
        lp2 += lowpass * (lp1 - lp2);
        _buffer[i] += t.gain * env.Next() * lp2;
    }
}

void Synth::Add(const NoiseBurst& n) {
    int begin = std::max(0, Index(n.start));
    int end = std::min(static_cast<int>(_buffer.size()), Index(n.start + n.length));
    int length = Index(n.length);
    if (end <= begin || length <= 0) return;
    EnvelopeWalk env(n.env, _rate, length);
    StateVariableFilter filter;
    float cutoff = n.cutoff;
    constexpr int kRetune = 16;
    float sweep = n.cutoffEnd > 0 ? std::pow(n.cutoffEnd / n.cutoff, static_cast<float>(kRetune) / length) : 1.0f;
    for (int i = begin; i < end; ++i) {
        if ((i - begin) % kRetune == 0) {
            filter.Tune(cutoff, n.resonance, _rate);
            cutoff *= sweep;
        }
        _buffer[i] += n.gain * env.Next() * filter.Run(NextNoise(), n.filter);
    }
}

void Synth::Crackle(float start, float length, int count, float gain) {
    constexpr int kClick = 48;
    int begin = std::max(0, Index(start));
    int span = std::max(1, Index(length) - kClick);
    for (int c = 0; c < count; ++c) {
        int at = begin + static_cast<int>((NextNoise() * 0.5f + 0.5f) * span);
        float amp = gain * (0.4f + 0.6f * std::fabs(NextNoise()));
        for (int j = 0; j < kClick && at + j < static_cast<int>(_buffer.size()); ++j)
            _buffer[at + j] += amp * NextNoise() * std::exp(-j / 8.0f);
    }
}

void Synth::FoldLoop(float seconds) {
    std::size_t n = static_cast<std::size_t>(std::max(1, Index(seconds)));
    if (_buffer.size() < n) _buffer.resize(n, 0.0f);
    for (std::size_t i = n; i < _buffer.size(); ++i) _buffer[i % n] += _buffer[i];
    _buffer.resize(n);
}

std::vector<float> Synth::Finish(float peak) {
    float loudest = 0;
    for (float s : _buffer) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0) {
        float scale = peak / loudest;
        for (float& s : _buffer) s *= scale;
    }
    return std::move(_buffer);
}

}  // namespace eng
