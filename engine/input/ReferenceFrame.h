#pragma once
#include <algorithm>

#include "engine/scene/Math.h"

namespace eng {

// The layout frame: 1920 x 1080 units, origin at the screen centre, y up. The whole frame is
// fitted into the window, so one unit is the same number of pixels on both axes.
struct ReferenceFrame {
    static constexpr float kWidth = 1920;
    static constexpr float kHeight = 1080;

    static float PixelsPerUnit(Vec2 screen) {
        return std::min(screen.x / kWidth, screen.y / kHeight);
    }
    // Window pixels have their origin top-left, y down.
    static Vec2 ToPixels(Vec2 reference, Vec2 screen) {
        float s = PixelsPerUnit(screen);
        return {screen.x / 2 + reference.x * s, screen.y / 2 - reference.y * s};
    }
    static Vec2 ToReference(Vec2 pixels, Vec2 screen) {
        float s = PixelsPerUnit(screen);
        if (s <= 0) return {};
        return {(pixels.x - screen.x / 2) / s, (screen.y / 2 - pixels.y) / s};
    }
};

}  // namespace eng
