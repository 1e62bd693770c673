#include "engine/scene/Random.h"

namespace eng {

namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// 2^24 - 1: a float holds 24 bits exactly, so 0 and 1 are both reached and the steps are even.
constexpr float kFloatSteps = 16777215.0f;

}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (std::uint64_t& s : _state) s = SplitMix64(seed);
}

std::uint64_t Random::Next() {
    const std::uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    const std::uint64_t t = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= t;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Drop the lowest 2^64 mod span values, so that the rest split evenly over the span.
    const std::uint64_t skip = (0 - span) % span;
    std::uint64_t x = Next();
    while (x < skip) x = Next();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

float Random::Value() { return static_cast<float>(Next() >> 40) / kFloatSteps; }

float Random::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    const float v = minInclusive + (maxInclusive - minInclusive) * Value();
    return v > maxInclusive ? maxInclusive : v;  // rounding may step just past the top
}

}  // namespace eng
