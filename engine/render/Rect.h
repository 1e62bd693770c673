/*
 * A float rectangle kept as origin and size, with constexpr tests and an intersection.
 */
#pragma once
#include "engine/scene/Math.h"

namespace eng {

// An axis-aligned rectangle; in pixels its origin is the top-left corner.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), w(w_), h(h_) {}
    constexpr bool operator==(const Rect&) const = default;
    // Half-open: at x 0 and w 10 a point at 0 is inside, one at 10 is not.
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    constexpr bool Empty() const { return w <= 0 || h <= 0; }
    constexpr Rect Intersect(Rect o) const {
        float left = x > o.x ? x : o.x, top = y > o.y ? y : o.y;
        float right = x + w < o.x + o.w ? x + w : o.x + o.w;
        float bottom = y + h < o.y + o.h ? y + h : o.y + o.h;
        // Rectangles that miss each other give a zero size, which Empty reports.
        return {left, top, right > left ? right - left : 0, bottom > top ? bottom - top : 0};
    }
};

}  // namespace eng
