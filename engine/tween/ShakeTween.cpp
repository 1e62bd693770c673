/*
 * Moves an object's local position along a row of random offsets drawn in the constructor. Begin
 * stores the resting position, and Render adds to it the offset that OffsetAt blends from two
 * neighbouring points.
 */
#include "engine/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

namespace eng {

ShakeTween::ShakeTween(Object* object, const Options& options, Random& random) : _object(object) {
    SetLoopDuration(options.duration);
    SetEase(Ease::Linear);
    SetTarget(object);
    // Ten shakes per second over 0.5 seconds gives 5 steps: four drawn points between two zeros,
    // with fading sizes 1, 0.75, 0.5 and 0.25. The minimum of 2 keeps the divisor below from being
    // zero.
    int shakes = std::max(2, static_cast<int>(std::lround(options.vibrato * options.duration)));
    float angle = random.Range(0.0f, 360.0f);
    _points.push_back({});
    for (int i = 0; i < shakes - 1; ++i) {
        if (i > 0) angle += 180 + random.Range(-options.randomness, options.randomness);
        float size = options.fadeOut ? 1 - static_cast<float>(i) / (shakes - 1) : 1;
        Vec3 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad), 0};
        _points.push_back(Vec3::Scale(dir, options.strength) * size);
    }
    _points.push_back({});
}

void ShakeTween::Begin() {
    if (Object* o = _object.Get()) _start = o->LocalPosition();
}

Vec3 ShakeTween::OffsetAt(float progress) const {
    float s = progress * static_cast<float>(_points.size() - 1);
    // At progress 1 the index would be the last point, which has no successor.
    std::size_t i = std::min(static_cast<std::size_t>(s), _points.size() - 2);
    float f = Evaluate(Ease::InOutSine, s - static_cast<float>(i));
    return Vec3::Lerp(_points[i], _points[i + 1], f);
}

void ShakeTween::Render(double /*from*/, double to) {
    Object* o = _object.Get();
    if (!o) return;
    float p = EasedProgress(to);
    o->SetLocalPosition(p >= 1 ? _start : _start + OffsetAt(p));
}

}  // namespace eng
