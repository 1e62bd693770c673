#pragma once

namespace eng {
class Object;
}

// Objects kept on a screen edge shift their local position once, when they start, by a share
// of the extra half-width and half-height the screen shows beyond the reference frame.
void ShiftByScreenOffset(eng::Object& o, float widthShare, float heightShare);
