#include "engine/input/ScriptedInput.h"

#include <algorithm>

namespace eng {

namespace {
// Script times and frame times are sums of 1/60 s: compare them with a little slack.
constexpr double kTimeSlack = 1e-6;
}  // namespace

void ScriptedInput::Drag(Vec2 from, Vec2 to, double startTime, double seconds) {
    _queue.push_back({Action::DragStart, from, DragState{from, to, startTime, seconds}});
}

void ScriptedInput::Feed(Input& input, double frameTime) {
    // A running drag ends before anything queued after it starts.
    if (_drag) AdvanceDrag(input, frameTime);
    for (const Queued& q : _queue) Apply(input, q);
    _queue.clear();
}

void ScriptedInput::AdvanceDrag(Input& input, double frameTime) {
    if (frameTime >= _drag->start + _drag->seconds - kTimeSlack) {
        input.Move(_drag->to);
        input.Release();
        _drag.reset();
        return;
    }
    double t = (frameTime - _drag->start) / _drag->seconds;
    float f = static_cast<float>(std::clamp(t, 0.0, 1.0));
    input.Move(_drag->from + (_drag->to - _drag->from) * f);
}

void ScriptedInput::Apply(Input& input, const Queued& q) {
    switch (q.action) {
        case Action::Press: input.Press(q.pixels); break;
        case Action::Move: input.Move(q.pixels); break;
        case Action::Release: input.Release(); break;
        case Action::Back: input.Back(); break;
        case Action::DragStart:
            input.Press(q.pixels);
            _drag = q.drag;
            break;
    }
}

}  // namespace eng
