/*
 * Finds the force and angle of a throw by flying it in fixed steps, not by a formula. HeightAt
 * simulates one flight, ForceFor bisects over its results, and FlattestElevation tries ForceFor
 * angle by angle.
 */
#include "game/autoplay/AutoplayAim.h"

#include <cmath>
#include <numbers>

namespace {
constexpr float kMaxFlightSteps = 400;  // eight seconds: far beyond the field
}  // namespace

std::optional<float> AutoplayAim::HeightAt(eng::Vec2 from, float elevation, float speed, float g, float targetX) {
    const float e = elevation * std::numbers::pi_v<float> / 180;
    eng::Vec2 v{speed * std::cos(e), speed * std::sin(e)};
    if (v.x <= 0) return std::nullopt;
    eng::Vec2 p = from;
    for (int i = 0; i < kMaxFlightSteps; ++i) {
        if (i > 0) v.y -= g * kStep;  // semi-implicit: velocity first, then position
        const eng::Vec2 next = p + v * kStep;
        if (next.x >= targetX) {
            // The target usually lies between two steps: with p.x = 1, next.x = 3 and targetX = 2,
            // f is 0.5, halfway between the two heights.
            const float f = (targetX - p.x) / (next.x - p.x);
            return p.y + (next.y - p.y) * f;
        }
        p = next;
    }
    return std::nullopt;
}

std::optional<float> AutoplayAim::ForceFor(eng::Vec2 from, eng::Vec2 target, float elevation, float g, float minForce,
                                           float maxForce) {
    // For a target behind, HeightAt would stop at its first step and extrapolate backwards.
    if (target.x <= from.x) return std::nullopt;
    // The height at the target grows with the speed at any fixed elevation.
    auto low = HeightAt(from, elevation, minForce / kForcePerSpeed, g, target.x);
    auto high = HeightAt(from, elevation, maxForce / kForcePerSpeed, g, target.x);
    if (!high || *high < target.y) return std::nullopt;  // too weak even at the most
    // An empty low is no failure: the least force merely falls short.
    if (low && *low > target.y) return std::nullopt;     // too strong even at the least
    float lo = minForce, hi = maxForce;
    for (int i = 0; i < 30; ++i) {
        const float mid = (lo + hi) / 2;
        auto y = HeightAt(from, elevation, mid / kForcePerSpeed, g, target.x);
        // A flight that never reaches the target's x counts as too weak, so the search moves up.
        if (y && *y >= target.y) hi = mid;
        else lo = mid;
    }
    return (lo + hi) / 2;
}

std::optional<float> AutoplayAim::FlattestElevation(eng::Vec2 from, eng::Vec2 target, float g, float minElevation,
                                                    float maxElevation, float minForce, float maxForce) {
    for (float e = minElevation; e <= maxElevation; e += 0.5f)
        if (ForceFor(from, target, e, g, minForce, maxForce)) return e;
    return std::nullopt;
}
