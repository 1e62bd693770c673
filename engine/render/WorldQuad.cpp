#include "engine/render/WorldQuad.h"

#include <cmath>

#include "engine/render/View.h"
#include "engine/scene/Object.h"

namespace eng {
namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

void WorldQuad::Draw(RenderDevice& device, const View& view, const Object& object) const {
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    // Picture corners in (u, v), v down; local y points up.
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        Vec3 local{(uv[i].x - pivot.x) * size.x * sx + offset.x, ((1 - uv[i].y) - pivot.y) * size.y * sy + offset.y, 0};
        corners[i] = view.ToPixels(object.TransformPoint(local).XY());
    }
    DrawPictureCorners(device, sprite, corners, color, source);
}

void DrawPictureCorners(RenderDevice& device, const Sprite* sprite, const Vec2 (&c)[4], Color color, Rect source) {
    Vec2 u = c[1] - c[0], v = c[3] - c[0];
    float w = u.Length(), h = v.Length();
    if (w < 1e-4f || h < 1e-4f) return;
    // A rectangle keeps its axes square; skewed parents need the triangles.
    if (std::fabs(Vec2::Dot(u, v)) > 1e-3f * w * h) {
        device.DrawCorners(sprite, c, color, source);
        return;
    }
    QuadDraw q;
    q.sprite = sprite;
    q.color = color;
    q.source = source;
    q.size = {w, h};
    q.pivot = {0, 0};
    q.position = c[0];
    // Mirrored: the picture's x axis runs the other way, so start from the other top corner.
    if (Cross(u, v) < 0) {
        q.flipX = true;
        q.position = c[1];
        u = -u;
    }
    q.rotation = std::atan2(-u.y, u.x) * kRad2Deg;
    device.DrawQuad(q);
}

}  // namespace eng
