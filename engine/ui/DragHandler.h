#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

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
