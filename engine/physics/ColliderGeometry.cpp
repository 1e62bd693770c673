/*
 * Converts a collider's shape from local units into Box2D circles and polygons, in metres in the
 * host body's frame, and measures finished fixtures. Build sends each point through the object's
 * transform and then into the host's frame. Polygons pass through AddPolygon, which thins the
 * points, settles the winding and cuts into triangles what cannot be one convex shape.
 * PhysicsWorld compares results of Frame to decide on a rebuild.
 */
#include "engine/physics/ColliderGeometry.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Box2DGlue.h"

namespace eng {

namespace {

// Positive when o, a, b turn counter-clockwise, zero when they lie in line: (0,0), (1,0), (1,1)
// gives 1.
float Cross(b2Vec2 o, b2Vec2 a, b2Vec2 b) { return b2Cross(a - o, b - o); }

// Shoelace sum, positive for counter-clockwise points. The unit square gives (0 + 1 + 1 + 0) / 2 =
// 1, and -1 when reversed.
float SignedArea(const std::vector<b2Vec2>& p) {
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) area += b2Cross(p[i], p[(i + 1) % p.size()]);
    return area * 0.5f;
}

// Expects counter-clockwise points; corners in a straight line pass.
bool IsConvex(const std::vector<b2Vec2>& p) {
    for (std::size_t i = 0; i < p.size(); ++i)
        if (Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) < 0) return false;
    return true;
}

bool InTriangle(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise simple polygon.
std::vector<std::vector<b2Vec2>> Triangulate(std::vector<b2Vec2> p) {
    std::vector<std::vector<b2Vec2>> out;
    // A pass that finds no ear leaves p unchanged, so the number of passes is capped to end the
    // loop.
    std::size_t guard = p.size() * p.size();
    while (p.size() > 3 && guard-- > 0) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            b2Vec2 a = p[(i + p.size() - 1) % p.size()], b = p[i], c = p[(i + 1) % p.size()];
            // A reflex or straight corner cannot be an ear.
            if (Cross(a, b, c) <= 0) continue;
            bool ear = true;
            // The corner itself is skipped by address and its neighbours by value: InTriangle
            // counts the border as inside, so they would rule out every ear.
            for (const b2Vec2& q : p)
                if (&q != &p[i] && q != a && q != c && InTriangle(q, a, b, c)) ear = false;
            if (!ear) continue;
            out.push_back({a, b, c});
            p.erase(p.begin() + static_cast<long>(i));
            // The indices have shifted after the erase, so the search starts again from the first
            // point.
            break;
        }
    }
    if (p.size() == 3) out.push_back(p);
    return out;
}

// Local units to world units, then to metres, then by the inverse of the host's transform into its
// frame. Depth is dropped.
b2Vec2 ToHost(const Object& o, const b2Transform& host, Vec2 local) {
    Vec3 world = o.TransformPoint({local.x, local.y, 0});
    return b2MulT(host, ToMetres(world.XY()));
}

// A circle stays a circle under uneven scale, so the larger axis wins: a scale of (2, -3) gives 3.
float RadiusScale(const Object& o) {
    Vec3 s = o.LossyScale();
    return std::max(std::fabs(s.x), std::fabs(s.y));
}

std::vector<Vec2> BoxCorners(Vec2 center, Vec2 half) {
    return {{center.x - half.x, center.y - half.y},
            {center.x + half.x, center.y - half.y},
            {center.x + half.x, center.y + half.y},
            {center.x - half.x, center.y + half.y}};
}

}  // namespace

void ColliderGeometry::Frame(const Collider2D& collider, const b2Transform& host, Vec2 out[3]) {
    const Object& o = *collider.GetObject();
    b2Vec2 origin = ToHost(o, host, {0, 0});
    // Each axis is probed 100 units out, one metre at scale 1, so the differences carry scale,
    // rotation and mirroring.
    b2Vec2 x = ToHost(o, host, {100, 0}) - origin;
    b2Vec2 y = ToHost(o, host, {0, 100}) - origin;
    out[0] = {origin.x, origin.y};
    out[1] = {x.x, x.y};
    out[2] = {y.x, y.y};
}

ShapeSet ColliderGeometry::Build(const Collider2D& collider, const b2Transform& host) {
    const Object& o = *collider.GetObject();
    ShapeSet out;
    auto circle = [&](Vec2 center, float radius) {
        b2CircleShape c;
        c.m_p = ToHost(o, host, center);
        c.m_radius = radius * RadiusScale(o) / kUnitsPerMetre;
        // A radius of zero or less yields no shape.
        if (c.m_radius > 0) out.Circles.push_back(c);
    };
    auto polygon = [&](const std::vector<Vec2>& local) {
        std::vector<b2Vec2> points;
        for (Vec2 p : local) points.push_back(ToHost(o, host, p + collider.Offset()));
        AddPolygon(std::move(points), out);
    };
    Vec2 size = collider.Size();
    switch (collider.Shape()) {
        case ColliderShape::Circle:
            circle(collider.Offset(), collider.Radius());
            break;
        case ColliderShape::Box:
            // Centred on zero because the polygon helper adds the offset itself; giving it here
            // too would count it twice.
            polygon(BoxCorners({}, size * 0.5f));
            break;
        case ColliderShape::Capsule: {
            bool vertical = size.y >= size.x;
            // A size of 100 x 300 is vertical with radius 50 and reach 100: caps centred 100 above
            // and below the middle, joined by a box of 100 x 200.
            float radius = (vertical ? size.x : size.y) * 0.5f;
            float reach = (vertical ? size.y : size.x) * 0.5f - radius;  // centre to each cap's centre
            Vec2 axis = vertical ? Vec2{0, reach} : Vec2{reach, 0};
            circle(collider.Offset() + axis, radius);
            // With equal sides the reach is 0: both caps coincide and the box between them has no
            // area, so one circle is enough.
            if (reach > 1e-3f) {
                circle(collider.Offset() - axis, radius);
                polygon(BoxCorners({}, vertical ? Vec2{radius, reach} : Vec2{reach, radius}));
            }
            break;
        }
        case ColliderShape::Polygon:
            polygon(collider.Points());
            break;
    }
    return out;
}

void ColliderGeometry::AddPolygon(std::vector<b2Vec2> points, ShapeSet& out) {
    // Drop points Box2D would weld together anyway.
    std::vector<b2Vec2> kept;
    for (b2Vec2 p : points)
        if (kept.empty() || b2DistanceSquared(p, kept.back()) > b2_linearSlop * b2_linearSlop) kept.push_back(p);
    // The points form a loop, so the last one is also compared with the first.
    while (kept.size() > 1 && b2DistanceSquared(kept.front(), kept.back()) <= b2_linearSlop * b2_linearSlop)
        kept.pop_back();
    if (kept.size() < 3 || std::fabs(SignedArea(kept)) < b2_linearSlop * b2_linearSlop) {
        spdlog::warn("collider polygon too small or degenerate; ignored");
        return;
    }
    if (SignedArea(kept) < 0) std::reverse(kept.begin(), kept.end());  // mirrored objects flip the winding
    // The convexity test and the ear clipping both need the counter-clockwise order settled above.
    // A convex outline with more corners than Box2D allows in one shape is cut into triangles as
    // well.
    if (kept.size() <= b2_maxPolygonVertices && IsConvex(kept)) {
        AddConvex(kept, out);
        return;
    }
    for (auto& triangle : Triangulate(kept)) AddConvex(triangle, out);
}

void ColliderGeometry::AddConvex(const std::vector<b2Vec2>& points, ShapeSet& out) {
    // Clipping can leave slivers with almost no area, which Box2D cannot take as polygons.
    if (std::fabs(SignedArea(points)) < b2_linearSlop * b2_linearSlop) return;
    b2PolygonShape shape;
    shape.Set(points.data(), static_cast<int32>(points.size()));
    out.Polygons.push_back(shape);
}

std::vector<Vec2> ColliderGeometry::Outline(const b2Fixture& fixture) {
    const b2Transform& xf = fixture.GetBody()->GetTransform();
    std::vector<Vec2> out;
    if (fixture.GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(fixture.GetShape());
        constexpr int kSegments = 24;
        // Points lie 15 degrees apart; the first is not repeated at the end.
        for (int i = 0; i < kSegments; ++i) {
            float a = 2 * kPi * static_cast<float>(i) / kSegments;
            out.push_back(ToUnits(b2Mul(xf, c->m_p + c->m_radius * b2Vec2(std::cos(a), std::sin(a)))));
        }
    } else if (fixture.GetType() == b2Shape::e_polygon) {
        auto* p = static_cast<const b2PolygonShape*>(fixture.GetShape());
        for (int i = 0; i < p->m_count; ++i) out.push_back(ToUnits(b2Mul(xf, p->m_vertices[i])));
    }
    return out;
}

// A polygon's farthest point is one of its vertices, so only those are measured. The result
// depends on the body's centre of mass and goes stale when that moves.
float ColliderGeometry::Reach(const b2Fixture& fixture) {
    b2Vec2 center = fixture.GetBody()->GetLocalCenter();
    const b2Shape* shape = fixture.GetShape();
    if (shape->GetType() == b2Shape::e_circle)
        return (static_cast<const b2CircleShape*>(shape)->m_p - center).Length() + shape->m_radius;
    float reach = 0;
    auto* polygon = static_cast<const b2PolygonShape*>(shape);
    for (int i = 0; i < polygon->m_count; ++i) reach = std::max(reach, (polygon->m_vertices[i] - center).Length());
    return reach + shape->m_radius;
}

float ColliderGeometry::Thickness(const b2Fixture& fixture) {
    const b2Shape* shape = fixture.GetShape();
    if (shape->GetType() == b2Shape::e_circle) return shape->m_radius;
    auto* polygon = static_cast<const b2PolygonShape*>(shape);
    float inner = b2_maxFloat;
    // Projecting a side's vertex onto its outward normal gives that side's distance from the
    // centroid. A 2 x 6 m box gives 1 m, plus the shape's own radius.
    for (int i = 0; i < polygon->m_count; ++i)
        inner = std::min(inner, b2Dot(polygon->m_normals[i], polygon->m_vertices[i] - polygon->m_centroid));
    return inner + shape->m_radius;
}

}  // namespace eng
