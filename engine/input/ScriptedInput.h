#pragma once
#include <optional>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/Math.h"

namespace eng {

// Pointer and back-key actions queued by a script and fed into Input before a frame, in the
// order given. A drag spreads its moves over the frames of its duration.
class ScriptedInput {
public:
    void Press(Vec2 pixels) { _queue.push_back({Action::Press, pixels}); }
    void Move(Vec2 pixels) { _queue.push_back({Action::Move, pixels}); }
    void Release() { _queue.push_back({Action::Release, {}}); }
    void Back() { _queue.push_back({Action::Back, {}}); }
    // Presses at `from` now; the frame that reaches startTime + seconds moves to `to` and releases.
    void Drag(Vec2 from, Vec2 to, double startTime, double seconds);
    // Presses now and releases in the next frame.
    void Tap(Vec2 pixels, double startTime) { Drag(pixels, pixels, startTime, 0); }
    bool Dragging() const { return _drag.has_value(); }
    bool Idle() const { return !_drag && _queue.empty(); }

    // Applies what is due for the frame that ends at `frameTime` (seconds of run time).
    void Feed(Input& input, double frameTime);

private:
    struct DragState {
        Vec2 from, to;
        double start = 0, seconds = 0;
    };
    enum class Action { Press, Move, Release, Back, DragStart };
    struct Queued {
        Action action;
        Vec2 pixels;
        DragState drag{};
    };
    void Apply(Input& input, const Queued& q);
    void AdvanceDrag(Input& input, double frameTime);

    std::vector<Queued> _queue;
    std::optional<DragState> _drag;
};

}  // namespace eng
