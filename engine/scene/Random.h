#pragma once
#include <cstdint>
#include <random>

namespace eng {

// Seeded source of randomness; one per scene so that a seed replays a run.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : _engine(seed) {}
    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(_engine);
    }
    // Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(_engine);
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937_64& Engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

}  // namespace eng
