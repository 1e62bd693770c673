/*
 * Turns shapes into quads and triangle lists, counts them, and hands them to the backend's Do
 * methods. Lines become polylines, and polylines, polygons and corner quads all become vertices
 * passed to DrawTriangles, so they are counted as triangle batches. BeginFrame resets the counters
 * and the clip stack, which PushClip and PopClip then keep in step with the backend through
 * ApplyClip.
 */
#include "engine/render/RenderDevice.h"

#include <cmath>

namespace eng {

void RenderDevice::BeginFrame(Color clear) {
    _stats = {};
    _clips.clear();
    ApplyClip(nullptr);
    DoBeginFrame(clear);
}

void RenderDevice::DrawQuad(const QuadDraw& quad) {
    ++_stats.drawCalls;
    ++_stats.quads;
    DoDrawQuad(quad);
}

void RenderDevice::DrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices) {
    if (vertices.size() < 3) return;
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(vertices.size() / 3);
    DoDrawTriangles(sprite, vertices);
}

void QuadCorners(const QuadDraw& q, Vec2 (&corners)[4]) {
    const float c = std::cos(q.rotation * kDeg2Rad), s = std::sin(q.rotation * kDeg2Rad);
    const Vec2 unit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        // The pivot becomes the origin, so it stays put under rotation. At 90 degrees an offset of
        // (1, 0) becomes (0, -1), which is up on screen.
        Vec2 d{(unit[i].x - q.pivot.x) * q.size.x, (unit[i].y - q.pivot.y) * q.size.y};
        // Counter-clockwise as seen, with y pointing down.
        corners[i] = {q.position.x + d.x * c + d.y * s, q.position.y - d.x * s + d.y * c};
    }
}

void CornerTriangles(const Vec2 (&c)[4], Color color, Rect s, Vertex (&out)[6]) {
    const Vec2 uv[4] = {{s.x, s.y}, {s.x + s.w, s.y}, {s.x + s.w, s.y + s.h}, {s.x, s.y + s.h}};
    // Both triangles share the diagonal from corner 0 to corner 2.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    for (int i = 0; i < 6; ++i) out[i] = {c[order[i]], uv[order[i]], color};
}

void RenderDevice::DrawCorners(const Sprite* sprite, const Vec2 (&corners)[4], Color color, Rect source) {
    Vertex v[6];
    CornerTriangles(corners, color, source, v);
    DrawTriangles(sprite, v);
}

void RenderDevice::FillRect(Rect r, Color color) {
    QuadDraw q;
    q.position = {r.x, r.y};
    q.size = {r.w, r.h};
    q.pivot = {0, 0};
    q.color = color;
    DrawQuad(q);
}

void RenderDevice::FillPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    std::vector<Vertex> fan;
    fan.reserve((points.size() - 2) * 3);
    // Five points give three triangles: 0-1-2, 0-2-3 and 0-3-4.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        fan.push_back({points[0], {}, color});
        fan.push_back({points[i], {}, color});
        fan.push_back({points[i + 1], {}, color});
    }
    DrawTriangles(nullptr, fan);
}

void RenderDevice::DrawLine(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 points[2] = {a, b};
    DrawPolyline(points, width, color);
}

void RenderDevice::DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    if (points.size() < 2) return;
    std::vector<Vertex> strip;
    const float half = width / 2;
    std::size_t segments = closed ? points.size() : points.size() - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        Vec2 d = (b - a).Normalized();
        // A repeated point has no direction to widen the line across.
        if (d.SqrLength() == 0) continue;
        // Each segment runs half a width past its ends so that joints show no gaps.
        Vec2 n{-d.y * half, d.x * half};
        // For (0,0) to (10,0) at width 2, the ends move to x -1 and 11, and the sides lie at y 1
        // and -1.
        a -= d * half;
        b += d * half;
        Vec2 q[4] = {a + n, b + n, b - n, a - n};
        for (int k : {0, 1, 2, 0, 2, 3}) strip.push_back({q[k], {}, color});
    }
    DrawTriangles(nullptr, strip);
}

void RenderDevice::DrawText(const TextDraw& text) {
    if (text.text.empty()) return;
    ++_stats.drawCalls;
    ++_stats.texts;
    DoDrawText(text);
}

void RenderDevice::PushClip(Rect pixels) {
    // The stored rectangle is already the intersection with its parents, so popping only has to
    // reapply the one below. The first push is cut to the target.
    _clips.push_back(_clips.empty() ? pixels.Intersect({0, 0, Size().x, Size().y}) : _clips.back().Intersect(pixels));
    ApplyClip(&_clips.back());
}

void RenderDevice::PopClip() {
    if (_clips.empty()) return;
    _clips.pop_back();
    ApplyClip(_clips.empty() ? nullptr : &_clips.back());
}

}  // namespace eng
