/*
 * Maps shapes from an object's local space to pixels and hands them to the device as quads or
 * triangles. A point goes through the root canvas into canvas units, then through the view into
 * pixels; the bounds, corners and fan vertices share that path. Texture coordinates are flipped on
 * the way, since UI pictures count from the bottom and textures from the top.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"

namespace eng {

// The view is copied here, so build the painter after the canvas has its screen size; a later
// resize does not reach it.
UiPainter::UiPainter(RenderDevice& device, const Canvas& root) : _device(device), _root(root), _view(root.GetView()) {}

Vec2 UiPainter::ToPixels(const Object& object, Vec2 local) const {
    return _view.ToPixels(_root.FromLocal(object, local));
}

Rect UiPainter::PixelBounds(const Object& object, Rect local) const {
    // Two corners would not do for a turned rectangle: a 2 by 2 square turned 45 degrees needs a
    // box about 2.83 wide. Pixel y grows downwards, so the smallest y is the top.
    Vec2 a = ToPixels(object, {local.x, local.y}), b = ToPixels(object, {local.x + local.w, local.y + local.h});
    Vec2 c = ToPixels(object, {local.x, local.y + local.h}), d = ToPixels(object, {local.x + local.w, local.y});
    float left = std::min({a.x, b.x, c.x, d.x}), right = std::max({a.x, b.x, c.x, d.x});
    float top = std::min({a.y, b.y, c.y, d.y}), bottom = std::max({a.y, b.y, c.y, d.y});
    return {left, top, right - left, bottom - top};
}

float UiPainter::RotationOf(const Object& object) const {
    // Subtracting the mapped origin leaves direction alone: a quarter turn maps (1, 0) to (0, 1),
    // which gives 90.
    Vec2 origin = _root.FromLocal(object, {0, 0}), right = _root.FromLocal(object, {1, 0});
    Vec2 d = right - origin;
    return std::atan2(d.y, d.x) * kRad2Deg;
}

float UiPainter::ScaleOf(const Object& object) const {
    // Measures the local y axis, so a purely horizontal stretch does not show.
    return (_root.FromLocal(object, {0, 1}) - _root.FromLocal(object, {0, 0})).Length();
}

void UiPainter::Corners(const Object& object, Rect local, Vec2 (&out)[4]) const {
    out[0] = ToPixels(object, {local.x, local.y + local.h});
    out[1] = ToPixels(object, {local.x + local.w, local.y + local.h});
    out[2] = ToPixels(object, {local.x + local.w, local.y});
    out[3] = ToPixels(object, {local.x, local.y});
}

// Normalised from the bottom-left (UI space) to from the top-left (texture space).
static Rect TextureSource(Rect uv) { return {uv.x, 1 - uv.y - uv.h, uv.w, uv.h}; }

void UiPainter::DrawRect(const Object& object, Rect local, const Sprite* sprite, Color color, Rect uv) {
    if (local.Empty() || uv.Empty() || color.a <= 0) return;
    Vec2 corners[4];
    Corners(object, local, corners);
    _device.DrawCorners(sprite, corners, color, TextureSource(uv));
}

void UiPainter::DrawPieces(const Object& object, const std::vector<ImagePiece>& pieces, const Sprite* sprite,
                           Color color) {
    if (pieces.empty() || color.a <= 0) return;
    std::vector<Vertex> triangles;
    triangles.reserve(pieces.size() * 6);
    for (const ImagePiece& piece : pieces) {
        Vec2 corners[4];
        Vertex quad[6];
        Corners(object, piece.rect, corners);
        // Pieces meet on whole pixels: a software renderer cuts an upright quad to whole
        // pixels on its own, which would open hairlines between neighbours.
        for (Vec2& c : corners) c = {std::round(c.x), std::round(c.y)};
        CornerTriangles(corners, color, TextureSource(piece.uv), quad);
        triangles.insert(triangles.end(), std::begin(quad), std::end(quad));
    }
    _device.DrawTriangles(sprite, triangles);
}

void UiPainter::DrawFan(const Object& object, Rect local, const Sprite* sprite, Color color,
                        const std::vector<Vec2>& fan) {
    // The size check also keeps the unsigned fan.size() - 2 below from wrapping.
    if (fan.size() < 3 || local.Empty() || color.a <= 0) return;
    auto vertex = [&](Vec2 n) {
        return Vertex{ToPixels(object, {local.x + n.x * local.w, local.y + n.y * local.h}), {n.x, 1 - n.y}, color};
    };
    std::vector<Vertex> triangles;
    triangles.reserve((fan.size() - 2) * 3);
    // Five points give three triangles around fan[0]. The rim is not closed here: a full outline
    // must repeat its first rim point at the end.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        triangles.push_back(vertex(fan[0]));
        triangles.push_back(vertex(fan[i]));
        triangles.push_back(vertex(fan[i + 1]));
    }
    _device.DrawTriangles(sprite, triangles);
}

}  // namespace eng
