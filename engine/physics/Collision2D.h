#pragma once
#include <vector>

#include "engine/scene/Math.h"

namespace eng {

class Collider2D;
class RigidBody2D;

// A solid contact as one side sees it, delivered to OnCollisionEnter2D after the step.
struct Collision2D {
    Collider2D* Collider = nullptr;     // the other collider
    RigidBody2D* Body = nullptr;        // the other collider's body; null when it has none
    Collider2D* OwnCollider = nullptr;  // the receiver's collider
    std::vector<Vec2> Points;           // contact points in world units (one or two)
    Vec2 Normal{};                      // unit normal pointing from the other collider to ours
    Vec2 RelativeVelocity{};            // the other's velocity minus ours at the contact, units/s
};

}  // namespace eng
