#pragma once
#include "engine/scene/Math.h"

namespace eng {

class Collider2D;

// One hit of a ray or circle cast. Distance is along the cast, from its origin, in units.
struct RaycastHit2D {
    Collider2D* Collider = nullptr;
    Vec2 Point{};
    Vec2 Normal{};
    float Distance = 0;
    float Fraction = 0;  // of the cast's length
    explicit operator bool() const { return Collider != nullptr; }
};

}  // namespace eng
