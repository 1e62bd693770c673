#pragma once
#include "engine/scene/Component.h"

namespace eng {

// Clips everything below its object to its rectangle, for drawing and for presses alike.
class RectMask : public Component {};

}  // namespace eng
