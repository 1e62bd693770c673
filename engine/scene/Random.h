#pragma once
#include <cstdint>

namespace eng {

// Seeded source of randomness. The generator (xoshiro256**, seeded through splitmix64) and the
// ranges are our own, so a seed gives the same numbers with every compiler and standard library.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);
    // 64 random bits.
    std::uint64_t Next();
    // Integer in [minInclusive, maxExclusive), every value equally likely; minInclusive when the
    // range is empty.
    int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    float Value();
    // A stream of its own, for a user whose draws depend on a setting (sound, blood): taking it
    // costs one draw here, whatever the user later does with it.
    Random Split() { return Random(Next()); }

private:
    std::uint64_t _state[4] = {};
};

}  // namespace eng
