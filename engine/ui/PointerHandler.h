#pragma once
#include "engine/ui/PointerEventData.h"

namespace eng {

// Components that react to presses on their object or on elements below it. The nearest
// object up the tree that has one receives the event (all of its handlers do).
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
};

}  // namespace eng
