/*
 * Turns linear progress into eased progress by choosing a formula for the curve asked for.
 * Evaluate settles the two ends first and leaves only the open range between them to Curve. Power,
 * sine, expo, circ and back are written as an In curve, and OutOf and InOutOf mirror it into the
 * other two forms. Elastic and bounce go the other way: the Out form is the formula and the In
 * form is its mirror.
 */
#include "engine/tween/Ease.h"

#include <cmath>

#include "engine/scene/Math.h"

namespace eng {

namespace {

constexpr float kBack = 1.70158f;
// InOutOf halves the height of what it is given. InBack dips to about -0.1, while this larger
// constant dips to about -0.2, so the halved curve dips to -0.1 again.
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
    // Four parabolas that meet at height 1, which works because n equals d * d. At t = 0.5 the
    // second applies: t becomes -0.045 and the result is about 0.766.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t) {
    constexpr float period = 0.3f;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. At t = 1 it
    // gives about 1.0005, so the exact end comes from Evaluate.
    return std::pow(2.0f, -10 * t) * std::sin((t - period / 4) * (2 * kPi) / period) + 1;
}

// The In curve of a power; Out and InOut are built from it.
float InPower(float t, int power) {
    float r = 1;
    for (int i = 0; i < power; ++i) r *= t;
    return r;
}

// Turns the In curve by half a turn: for InQuad at 0.25 this gives 1 - 0.75 * 0.75 = 0.4375.
float OutOf(float (*in)(float), float t) { return 1 - in(1 - t); }
float InOutOf(float (*in)(float), float t) {
    // Each half runs the whole In curve at half height, the second one mirrored. InQuad gives
    // 0.125 at 0.25 and 0.875 at 0.75; the halves join at 0.5 because in(1) is 1.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float InSine(float t) { return 1 - std::cos(t * kPi / 2); }
float InQuad(float t) { return InPower(t, 2); }
float InCubic(float t) { return InPower(t, 3); }
float InQuart(float t) { return InPower(t, 4); }
float InQuint(float t) { return InPower(t, 5); }
// The power alone would give 2^-10 at 0 instead of 0.
float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float InBack(float t) { return t * t * ((kBack + 1) * t - kBack); }
float InBackStrong(float t) { return t * t * ((kBackInOut + 1) * t - kBackInOut); }
float InElastic(float t) { return 1 - OutElastic(1 - t); }
float InBounce(float t) { return 1 - OutBounce(1 - t); }

float Curve(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return InSine(t);
        case Ease::OutSine: return OutOf(InSine, t);
        case Ease::InOutSine: return InOutOf(InSine, t);
        case Ease::InQuad: return InQuad(t);
        case Ease::OutQuad: return OutOf(InQuad, t);
        case Ease::InOutQuad: return InOutOf(InQuad, t);
        case Ease::InCubic: return InCubic(t);
        case Ease::OutCubic: return OutOf(InCubic, t);
        case Ease::InOutCubic: return InOutOf(InCubic, t);
        case Ease::InQuart: return InQuart(t);
        case Ease::OutQuart: return OutOf(InQuart, t);
        case Ease::InOutQuart: return InOutOf(InQuart, t);
        case Ease::InQuint: return InQuint(t);
        case Ease::OutQuint: return OutOf(InQuint, t);
        case Ease::InOutQuint: return InOutOf(InQuint, t);
        case Ease::InExpo: return InExpo(t);
        case Ease::OutExpo: return OutOf(InExpo, t);
        case Ease::InOutExpo: return InOutOf(InExpo, t);
        case Ease::InCirc: return InCirc(t);
        case Ease::OutCirc: return OutOf(InCirc, t);
        case Ease::InOutCirc: return InOutOf(InCirc, t);
        case Ease::InBack: return InBack(t);
        case Ease::OutBack: return OutOf(InBack, t);
        case Ease::InOutBack: return InOutOf(InBackStrong, t);
        case Ease::InElastic: return InElastic(t);
        case Ease::OutElastic: return OutElastic(t);
        case Ease::InOutElastic: return InOutOf(InElastic, t);
        case Ease::InBounce: return InBounce(t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return InOutOf(InBounce, t);
    }
    // Reached only by a value that is no enumerator; it is treated as linear.
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Progress outside the range is held at the ends, which also keeps the square root in InCirc
    // from a negative argument.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return Curve(ease, t);
}

}  // namespace eng
