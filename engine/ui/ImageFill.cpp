/*
 * Turns fill amounts, aspect ratios and borders into rectangles and polygons, keeping no state.
 * Linear and Radial answer in fractions of a unit square, while FitAspect and Sliced work in the
 * units of the given area. Sliced trims the border to the sprite, picks one corner scale for both
 * axes, cuts each axis at four positions and pairs the cuts into at most nine pieces.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>

namespace eng {

void FieldCodec<ImageBorder>::Read(const nlohmann::json& j, BindContext&, ImageBorder& out) {
    if (!j.is_array() || j.size() != 4) throw BindError("expected [left, bottom, right, top]");
    // Collected here first, so a bad entry throws before the output is touched.
    float sides[4];
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number()) throw BindError("expected [left, bottom, right, top]");
        sides[i] = j[i].get<float>();
        if (sides[i] < 0) throw BindError("a border cannot be negative");
    }
    out = {sides[0], sides[1], sides[2], sides[3]};
}

Rect ImageFill::Linear(FillMethod method, FillOrigin origin, float amount) {
    float a = Clamp01(amount);
    if (method == FillMethod::Vertical)
        return origin == FillOrigin::Top ? Rect{0, 1 - a, 1, a} : Rect{0, 0, 1, a};
    return origin == FillOrigin::Right ? Rect{1 - a, 0, a, 1} : Rect{0, 0, a, 1};
}

// Where a ray from the centre at `degrees` leaves the unit square.
static Vec2 RimPoint(float degrees) {
    Vec2 d{std::cos(degrees * kDeg2Rad), std::sin(degrees * kDeg2Rad)};
    // Brings the larger component to exactly 0.5, which lands the point on an edge: at 45 degrees
    // both are about 0.707, so the result is the corner (1, 1).
    float reach = 0.5f / std::max(std::fabs(d.x), std::fabs(d.y));
    return Vec2{0.5f, 0.5f} + d * reach;
}

std::vector<Vec2> ImageFill::Radial(FillOrigin origin, bool clockwise, float amount) {
    float a = Clamp01(amount);
    if (a <= 0) return {};
    // Indexed by the enum's value, with the mask keeping it inside the table. Angles run
    // counterclockwise from the right, so -90 is the middle of the bottom edge.
    const float startByOrigin[] = {-90, 0, 90, 180};
    float start = startByOrigin[static_cast<int>(origin) & 3];
    float sweep = a * 360 * (clockwise ? -1 : 1);
    // The centre comes first, then rim points in sweep order, as a triangle fan needs.
    std::vector<Vec2> fan{{0.5f, 0.5f}, RimPoint(start)};
    // Corners sit at odd multiples of 45 degrees; add those the sweep passes.
    float step = clockwise ? -90.0f : 90.0f;
    // First corner at or beyond the start in the sweep's direction. Clockwise from -90 the floor
    // gives -2, so the corner is -135; a quarter sweep ends at -180 and passes just that one.
    float corner = clockwise ? std::floor((start - 45) / 90) * 90 + 45 : std::ceil((start - 45) / 90) * 90 + 45;
    if (corner == start) corner += step;
    // The strict comparison leaves a corner right at the end to the final push, so it is not added
    // twice.
    for (; clockwise ? corner > start + sweep : corner < start + sweep; corner += step) fan.push_back(RimPoint(corner));
    fan.push_back(RimPoint(start + sweep));
    return fan;
}

float ImageFill::Area(const std::vector<Vec2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        Vec2 p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        // Shoelace sum; the modulo above closes the outline, and taking the absolute value makes
        // either winding work. Fewer than three points give 0.
        twice += p.x * q.y - q.x * p.y;
    }
    return std::fabs(twice) / 2;
}

Rect ImageFill::FitAspect(Rect area, float aspect) {
    if (aspect <= 0 || area.w <= 0 || area.h <= 0) return area;
    float w = area.w, h = area.w / aspect;
    // Full width was tried first; if too tall, the height decides. An area of 200 x 100 with
    // aspect 1 becomes 100 x 100, moved in by 50.
    if (h > area.h) h = area.h, w = area.h * aspect;
    return {area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
}

namespace {

// Where one axis of a sliced image is cut: four positions over the area and the matching
// texture coordinates.
struct AxisCuts {
    float at[4];
    float uv[4];
};

AxisCuts CutAxis(float start, float length, float spriteLength, float low, float high, float scale) {
    float lowEnd = start + low * scale, end = start + length;
    // Never let the far corner start before the near one ends, whatever the rounding.
    float highStart = std::max(lowEnd, end - high * scale);
    // Texture cuts use the unscaled border, so a shrunken corner still shows its whole part of the
    // sprite.
    return {{start, lowEnd, highStart, end}, {0, low / spriteLength, 1 - high / spriteLength, 1}};
}

// How much the corners shrink so that two opposite ones fit the length between them.
float FitScale(float length, float low, float high) { return low + high > length ? length / (low + high) : 1; }

ImageBorder CutToSprite(ImageBorder b, Vec2 size) {
    b.left = std::clamp(b.left, 0.0f, size.x);
    // The left side is served first: borders of 8 and 6 on a sprite 10 wide become 8 and 2, so the
    // texture cuts stay in order.
    b.right = std::clamp(b.right, 0.0f, size.x - b.left);
    b.bottom = std::clamp(b.bottom, 0.0f, size.y);
    b.top = std::clamp(b.top, 0.0f, size.y - b.bottom);
    return b;
}

}  // namespace

std::vector<ImagePiece> ImageFill::Sliced(Rect area, Vec2 spriteSize, ImageBorder border, bool fillCenter) {
    if (area.Empty()) return {};
    // Without a sprite size the texture cuts cannot be divided out, so the area is one piece.
    if (spriteSize.x <= 0 || spriteSize.y <= 0) return {{area, {0, 0, 1, 1}}};
    border = CutToSprite(border, spriteSize);
    // The tighter axis sets the scale for both, so corners keep their proportions. Borders of 20
    // and 20 over a width of 30 give 0.75: corners 15 wide and nothing between them.
    float scale = std::min(FitScale(area.w, border.left, border.right), FitScale(area.h, border.bottom, border.top));
    AxisCuts x = CutAxis(area.x, area.w, spriteSize.x, border.left, border.right, scale);
    AxisCuts y = CutAxis(area.y, area.h, spriteSize.y, border.bottom, border.top, scale);
    std::vector<ImagePiece> pieces;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            Rect rect{x.at[column], y.at[row], x.at[column + 1] - x.at[column], y.at[row + 1] - y.at[row]};
            Rect uv{x.uv[column], y.uv[row], x.uv[column + 1] - x.uv[column], y.uv[row + 1] - y.uv[row]};
            // Drops pieces without area, such as the middle column when the corners meet or the
            // sides of a zero border.
            if (!rect.Empty()) pieces.push_back({rect, uv});
        }
    return pieces;
}

}  // namespace eng
