/*
 * Lays tweens and callbacks on one timeline and plays them. The building calls end in Place or
 * InsertCallback, which store an item and stretch both _end and the loop duration. TweenState then
 * calls Render with times inside one loop: forward play stops at each breakpoint and moves the
 * items with GotoTime, while backward play moves tweens only and runs no callbacks.
 */
#include "engine/tween/SequenceState.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace eng {

void SequenceState::Append(std::shared_ptr<TweenState> tween) { Place(_end, std::move(tween)); }

void SequenceState::Join(std::shared_ptr<TweenState> tween) { Place(_lastStart, std::move(tween)); }

void SequenceState::Insert(double time, std::shared_ptr<TweenState> tween) {
    Place(std::max(0.0, time), std::move(tween));
}

void SequenceState::AppendInterval(double seconds) {
    // An interval is no item; it only moves the end. _lastStart stays, so a later Join still lines
    // up with the last tween.
    _end += std::max(0.0, seconds);
    SetLoopDuration(_end);
}

void SequenceState::AppendCallback(std::function<void()> fn) { InsertCallback(_end, std::move(fn)); }

void SequenceState::InsertCallback(double time, std::function<void()> fn) {
    time = std::max(0.0, time);
    _items.push_back({time, nullptr, std::move(fn)});
    _end = std::max(_end, time);
    SetLoopDuration(_end);
}

void SequenceState::Place(double start, std::shared_ptr<TweenState> tween) {
    // A sequence placed in itself would own itself and render itself.
    if (!tween || tween.get() == this) return;
    if (tween->IsStarted() || tween->InSequence()) {
        spdlog::warn("tween: a tween that already runs or sits in a sequence was not added");
        return;
    }
    // An endless tween has an infinite total, which would push _end to infinity and leave no place
    // for a later Append.
    if (tween->Loops() < 0) {
        spdlog::warn("tween: an endless tween in a sequence plays one loop");
        tween->SetLoops(1, LoopType::Restart);
    }
    // With _end at 2, a delay of 0.5 and a length of 1, the tween sits from 2.5 to 3.5, and a
    // following Join starts from 2.5. The delay is then cleared so that it counts once.
    start += tween->Delay();
    tween->SetDelay(0);
    tween->MarkInSequence();
    _lastStart = start;
    // The length is read here, before the pointer is moved away, so loops must be set before the
    // tween is placed.
    _end = std::max(_end, start + tween->TotalDuration());
    SetLoopDuration(_end);
    _items.push_back({start, std::move(tween), nullptr});
}

void SequenceState::Render(double from, double to) {
    if (to >= from)
        RenderForward(from, to);
    else
        RenderBackward(to);
}

// Every moment in (from, to] where an item starts or ends, and `to` itself, in order: play
// stops at each, so that callbacks and completions come in timeline order.
std::vector<double> SequenceState::Breakpoints(double from, double to) const {
    // The other points lie strictly before `to`, so after sorting it is the last stop.
    std::vector<double> points{to};
    for (const Item& item : _items) {
        double end = item.tween ? item.start + item.tween->TotalDuration() : item.start;
        for (double t : {item.start, end})
            if (t > from && t < to) points.push_back(t);
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

void SequenceState::RenderForward(double from, double to) {
    double previous = from;
    // Take a tween over 0 to 1, a callback at 1 and a tween from 1, played from 0.9 to 1.2. The
    // stop at 1 finishes the first tween, runs the callback and begins the second; the stop at 1.2
    // moves only the second.
    for (double point : Breakpoints(from, to)) {
        for (std::size_t i = 0; i < _items.size(); ++i) {
            if (IsKilled() || TargetGone()) return;  // an earlier item may have destroyed the owner
            const double start = _items[i].start;
            if (start > point) continue;
            if (_items[i].tween) {
                // The copy keeps the tween alive and reachable if one of its callbacks adds an
                // item and the vector reallocates.
                std::shared_ptr<TweenState> tween = _items[i].tween;
                tween->GotoTime(point - start);
            } else if (start > previous) {
                std::function<void()> callback = _items[i].callback;  // it may add items
                callback();
            }
        }
        previous = point;
    }
}

void SequenceState::RenderBackward(double to) {
    // Going in reverse lets the earliest item write last when several tweens drive the same value.
    for (std::size_t i = _items.size(); i-- > 0;) {
        const Item& item = _items[i];
        // A tween that has not started is left alone, since GotoTime would begin it. Those placed
        // after `to` return to their own 0.
        if (item.tween && item.tween->IsStarted()) item.tween->GotoTime(std::max(0.0, to - item.start));
    }
}

}  // namespace eng
