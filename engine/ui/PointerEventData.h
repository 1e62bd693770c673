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

}  // namespace eng
