/*
 * Keeps a tween's time, loops and life, and turns a position on its whole timeline into Render
 * calls. Advance adds frame time and takes off the delay; GotoTime clamps, begins the tween on
 * first use and renders; AfterRender stores the position and runs the callbacks. A sequence calls
 * GotoTime on its tweens directly, so the delay and pause tests in Advance do not apply to them.
 */
#include "engine/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}

void TweenState::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(1, loops);
    _loopType = type;
}

void TweenState::SetTarget(const Trackable* target) {
    _target = Owner(target);
}

double TweenState::TotalDuration() const {
    // Tested before the loops, so an endless tween without length has a total of 0, not infinity.
    if (_duration <= 0) return 0;
    if (_loops < 0) return kInfinity;
    return _duration * _loops;
}

void TweenState::Kill(bool complete) {
    if (!IsActive()) return;
    // Completing comes first because AfterRender runs no completion callback on a killed tween.
    if (complete) Complete();
    _killed = true;
}

void TweenState::Complete() {
    if (!IsActive() || _busy) return;
    if (TargetGone()) {
        _killed = true;
        return;
    }
    double total = TotalDuration();
    // With a duration of 2 and a position of 3, the current loop is 1 and the target becomes 4.
    if (std::isinf(total)) total = (LoopAt(_position, true) + 1) * _duration;  // finish this loop
    GotoTime(total);
    if (IsActive()) {  // endless loops never reach their total by themselves
        _completed = true;
        if (_onComplete) _onComplete();
    }
}

void TweenState::Advance(float deltaTime) {
    if (!IsActive() || _paused) return;
    if (TargetGone()) {
        _killed = true;
        return;
    }
    _elapsed += deltaTime;
    if (_elapsed < _delay) return;
    // Time beyond the delay is kept: 0.6 elapsed with a delay of 0.5 starts at 0.1.
    GotoTime(_elapsed - _delay);
}

void TweenState::GotoTime(double position) {
    if (_killed || _busy) return;
    if (TargetGone()) {
        _killed = true;
        return;
    }
    position = std::clamp(position, 0.0, TotalDuration());
    // The _rendered test lets the very first call at position 0 through, so the start is drawn.
    if (_rendered && position == _position) return;
    _busy = true;
    if (!_started) {
        _started = true;
        Begin();
    }
    bool forward = !_rendered || position > _position;
    if (forward)
        RenderForward(_rendered ? _position : -1.0, position);
    else
        RenderBackward(position);
    AfterRender(position, forward);
}

void TweenState::AfterRender(double position, bool forward) {
    _position = position;
    _rendered = true;
    if (_onUpdate && !_killed) _onUpdate();
    // Calls back into GotoTime or Complete are ignored until here; the completion callback below
    // may make them again.
    _busy = false;
    if (TargetGone()) {  // a callback of this very pass destroyed it
        _killed = true;
        return;
    }
    double total = TotalDuration();
    if (position < total) {
        _completed = false;  // a sequence moved it back
    } else if (forward && !_completed && !_killed) {
        _completed = true;
        if (_onComplete) _onComplete();
    }
}

int TweenState::LoopAt(double position, bool atEnd) const {
    if (_duration <= 0) return 0;
    int k = static_cast<int>(std::floor(position / _duration));
    // Settle against the exact loop starts, which the division may miss by one.
    while (k > 0 && k * _duration > position) --k;
    while ((k + 1) * _duration <= position) ++k;
    // A position on a boundary belongs to two loops. With a duration of 2, position 4 is the end
    // of loop 1 if atEnd is set, otherwise the start of loop 2, if there is one.
    if (atEnd && k > 0 && k * _duration == position) --k;
    if (_loops > 0 && k >= _loops) k = _loops - 1;
    return k;
}

double TweenState::LocalTime(double position, int loop) const {
    // At the loop's end the exact duration is used, free of rounding. In a mirrored loop of length
    // 2, position 3.5 gives 1.5 and then 0.5.
    double raw = position >= (loop + 1) * _duration ? _duration : position - loop * _duration;
    raw = std::max(0.0, raw);
    bool mirrored = _loopType == LoopType::Yoyo && loop % 2 == 1;
    return mirrored ? _duration - raw : raw;
}

void TweenState::RenderForward(double from, double to) {
    int first = from < 0 ? 0 : LoopAt(from, true);
    int last = LoopAt(to, true);
    // Going from 0.8 to 2.3 with a duration of 1 and Restart renders 0.8 to 1, rewinds, renders a
    // full loop, rewinds and renders to 0.3. Loops entered from their start pass -1, so that items
    // at 0 count as newly reached.
    for (int k = first; k <= last && !_killed; ++k) {
        bool fresh = from < 0 || k > first;
        bool mirrored = _loopType == LoopType::Yoyo && k % 2 == 1;
        if (fresh && k > 0 && _loopType == LoopType::Restart) Rewind();
        double a = fresh ? (mirrored ? _duration : -1.0) : LocalTime(from, k);
        double b = k == last ? LocalTime(to, k) : (mirrored ? 0.0 : _duration);
        if (a != b) Render(a, b);
    }
}

// The infinite start makes every such call a backward one for a sequence. Loops in between are
// jumped over.
void TweenState::RenderBackward(double to) { Render(kInfinity, LocalTime(to, LoopAt(to, false))); }

float TweenState::EasedProgress(double local) const {
    if (_duration <= 0) return 1;
    return Evaluate(_ease, static_cast<float>(local / _duration));
}

}  // namespace eng
