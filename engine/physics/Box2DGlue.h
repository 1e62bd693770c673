#pragma once
#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include "engine/scene/Math.h"

namespace eng {

class Collider2D;
class RigidBody2D;

// Box2D works in metres; the game in units, 100 to the metre.
inline b2Vec2 ToMetres(Vec2 v) { return {v.x / 100.0f, v.y / 100.0f}; }
inline Vec2 ToUnits(b2Vec2 v) { return {v.x * 100.0f, v.y * 100.0f}; }

// The components behind Box2D's objects (null for the world's own bodies).
inline Collider2D* ColliderOf(const b2Fixture& f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture&>(f).GetUserData().pointer);
}
inline RigidBody2D* BodyOf(const b2Body& b) {
    return reinterpret_cast<RigidBody2D*>(const_cast<b2Body&>(b).GetUserData().pointer);
}

// Bodies joined without "EnableCollision" ignore each other.
inline bool JointedApart(const b2Body& a, const b2Body& b) {
    for (const b2JointEdge* e = a.GetJointList(); e; e = e->next)
        if (e->other == &b && !e->joint->GetCollideConnected()) return true;
    return false;
}

}  // namespace eng
