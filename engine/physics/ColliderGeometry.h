#pragma once
#include <vector>

#include <box2d/box2d.h>

#include "engine/scene/Math.h"

namespace eng {

class Collider2D;

// Box2D shapes of a collider, in the frame of the body that carries it (metres).
struct ShapeSet {
    std::vector<b2CircleShape> Circles;
    std::vector<b2PolygonShape> Polygons;
};

// Turns collider shapes into Box2D shapes through the object's full transform, so that
// scale, rotation and mirroring all apply.
class ColliderGeometry {
public:
    static ShapeSet Build(const Collider2D& collider, const b2Transform& host);
    // The object's origin and unit axes in the host frame; when they change, the shapes must be rebuilt.
    static void Frame(const Collider2D& collider, const b2Transform& host, Vec2 out[3]);
    // A closed outline of one fixture in world units.
    static std::vector<Vec2> Outline(const b2Fixture& fixture);
    // The farthest any point of the fixture lies from its body's centre of mass.
    static float Reach(const b2Fixture& fixture);
    // Half the fixture's narrowest width: the distance from its centre to its nearest side.
    static float Thickness(const b2Fixture& fixture);

private:
    static void AddPolygon(std::vector<b2Vec2> points, ShapeSet& out);
    static void AddConvex(const std::vector<b2Vec2>& points, ShapeSet& out);
};

}  // namespace eng
