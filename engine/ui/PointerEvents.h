#pragma once
#include "engine/scene/Math.h"

namespace eng {

class Object;

// One pointer interaction as the UI sees it. Positions are in canvas units of the canvas
// that took the press (origin at the centre, y up); `screenPosition` is in window pixels.
struct PointerEventData {
    Vec2 position{};
    Vec2 delta{};          // since the previous event of this press
    Vec2 pressPosition{};
    Vec2 screenPosition{};
    Object* pressed = nullptr;  // the element the press landed on
};

// Components that react to presses on their object or on elements below it. The nearest
// object up the tree that has one receives the event (all of its handlers do).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

// Components that follow a drag. A press becomes a drag once it moves past the UI's drag
// threshold; from then on it no longer clicks.
class DragHandler {
public:
    virtual ~DragHandler() = default;
    // On the press itself, before any move: a scroll view stops coasting under the finger.
    virtual void OnInitializeDrag(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace eng
