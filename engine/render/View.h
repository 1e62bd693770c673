#pragma once
#include "engine/scene/Math.h"

namespace eng {

// Maps world or reference units (origin at the centre, y up) to the pixels of a render
// target (origin top-left, y down) for an orthographic view: `halfHeight` units fill half
// the target's height, the same scale on both axes.
struct View {
    Vec2 center{};
    float halfHeight = 540;
    Vec2 screen{1280, 720};  // target size in pixels

    float PixelsPerUnit() const { return halfHeight > 0 ? screen.y / (2 * halfHeight) : 1; }
    float HalfWidth() const { return halfHeight * (screen.y > 0 ? screen.x / screen.y : 1); }
    Vec2 ToPixels(Vec2 world) const {
        float k = PixelsPerUnit();
        return {screen.x / 2 + (world.x - center.x) * k, screen.y / 2 - (world.y - center.y) * k};
    }
    Vec2 ToWorld(Vec2 pixels) const {
        float k = PixelsPerUnit();
        return {center.x + (pixels.x - screen.x / 2) / k, center.y - (pixels.y - screen.y / 2) / k};
    }
};

}  // namespace eng
