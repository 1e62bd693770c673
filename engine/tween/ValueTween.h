#pragma once
#include <functional>
#include <utility>

#include "engine/scene/Math.h"
#include "engine/tween/TweenState.h"

namespace eng {

// Blend of two values; exact at both ends, whatever the rounding in between.
template <class T>
T Blend(const T& from, const T& to, float t) {
    if (t == 0) return from;
    if (t == 1) return to;
    return from + (to - from) * t;
}
inline Color Blend(const Color& from, const Color& to, float t) {
    if (t == 0) return from;
    if (t == 1) return to;
    return Color::Lerp(from, to, t);
}

template <class T>
T Offset(const T& value, const T& by) { return value + by; }
inline Color Offset(const Color& value, const Color& by) {
    return {value.r + by.r, value.g + by.g, value.b + by.b, value.a + by.a};
}

// Tweens whatever a getter reads and a setter writes, from its value when the tween starts.
template <class T>
class ValueTween : public TweenState {
public:
    ValueTween(std::function<T()> get, std::function<void(T)> set, T end, float duration)
        : _get(std::move(get)), _set(std::move(set)), _endValue(end) {
        SetLoopDuration(duration);
    }

protected:
    void Begin() override {
        _start = _get();
        _end = Relative() ? Offset(_start, _endValue) : _endValue;
    }
    void Render(double /*from*/, double to) override { _set(Blend(_start, _end, EasedProgress(to))); }

private:
    std::function<T()> _get;
    std::function<void(T)> _set;
    T _endValue;
    T _start{};
    T _end{};
};

}  // namespace eng
