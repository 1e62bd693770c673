#include "game/enemies/RangedAim.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr float kNoBody = 360;

float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

}  // namespace

RangedAim::Range RangedAim::ArcherRange(Range limits, float a) {
    if (a == kNoBody) return limits;
    if (a > -10 && a < 41) limits.max -= 50 - a;
    else if (a <= -10) limits.min = limits.max - (-10 - a);
    return limits;
}

RangedAim::Range RangedAim::CasterRange(Range limits, float a) {
    if (a == kNoBody) return limits;
    if (a > -5 && a < 14) limits.max -= 14 - a;
    else if (a > -35 && a <= -5) limits.max -= 14 - a + 3;
    else if (a <= -35) limits.min = limits.max - (-35 - a);
    return limits;
}

RangedAim::Range RangedAim::ShotRange(Range limits, float zeroAngle, bool isHit) {
    if (zeroAngle < limits.min || zeroAngle > limits.max) return limits;
    return isHit ? Range{zeroAngle, limits.max} : Range{limits.min, zeroAngle};
}

float RangedAim::Force(float g, float dx, float dy, float elevation) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float e = Radians(elevation);
    const float cosE = std::cos(e);
    if (g <= 0 || dx <= 0 || cosE <= 0) return kNaN;
    // Horizontal speed u: the drop over the flight time dx / u is dx tan e + dy.
    const float drop = dx * std::tan(e) + dy;
    if (drop <= 0) return kNaN;
    const float u = dx * std::sqrt(g / (2 * drop));
    return kForcePerSpeed * u / cosE;
}

float RangedAim::MissForce(float force, float scale, bool isBelowHalfHp) {
    force *= scale;
    return isBelowHalfHp ? std::max(2 * force, kHardForce) : force;
}

float RangedAim::FinalForce(float force, bool isSpeedDown) {
    if (!std::isfinite(force)) force = kHardForce;  // no arc, or a level throw from no height
    return isSpeedDown ? force / 2 : force;
}

float RangedAim::ElevationToward(float dirX, float dirY, float fromX, float toX) {
    const float toward = toX < fromX ? -dirX : dirX;
    return std::atan2(dirY, toward) * 180.0f / std::numbers::pi_v<float>;
}
