#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace eng {

Rect ImageFill::Linear(FillMethod method, FillOrigin origin, float amount) {
    float a = Clamp01(amount);
    if (method == FillMethod::Vertical)
        return origin == FillOrigin::Top ? Rect{0, 1 - a, 1, a} : Rect{0, 0, 1, a};
    return origin == FillOrigin::Right ? Rect{1 - a, 0, a, 1} : Rect{0, 0, a, 1};
}

// Where a ray from the centre at `degrees` leaves the unit square.
static Vec2 RimPoint(float degrees) {
    Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f, 0.5f} + d * reach;
}

std::vector<Vec2> ImageFill::Radial(FillOrigin origin, bool clockwise, float amount) {
    float a = Clamp01(amount);
    if (a <= 0) return {};
    const float startByOrigin[] = {-90, 0, 90, 180};
    float start = startByOrigin[static_cast<int>(origin) & 3];
    float sweep = a * 360 * (clockwise ? -1 : 1);
    std::vector<Vec2> fan{{0.5f, 0.5f}, RimPoint(start)};
    // Corners sit at odd multiples of 45 degrees; add those the sweep passes.
    float step = clockwise ? -90.0f : 90.0f;
    float corner = clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
    if (corner == start) corner += step;
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step) fan.push_back(RimPoint(corner));
    fan.push_back(RimPoint(start + sweep));
    return fan;
}

float ImageFill::Area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

Rect ImageFill::FitAspect(Rect area, float aspect) {
    if (aspect <= 0 || area.w <= 0 || area.h <= 0) return area;
    float w = area.w, h = area.w / aspect;
    if (h > area.h) h = area.h, w = area.h * aspect;
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

}  // namespace eng
