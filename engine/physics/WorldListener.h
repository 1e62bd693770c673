#pragma once
#include <map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/ContactDispatcher.h"

namespace eng {

class PhysicsWorld;

// Box2D's callbacks: the layer matrix and the ignored pairs as a contact filter, solid contacts
// as collision enters (once per collider pair, however many fixtures touch), and the joints and
// fixtures Box2D drops with a body.
class WorldListener : public b2ContactFilter, public b2ContactListener, public b2DestructionListener {
public:
    explicit WorldListener(PhysicsWorld& world) : _world(world) {}

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

    // Collision enters found since the last call.
    std::vector<ContactEvent> TakeCollisions() { return std::move(_collisions); }

private:
    PhysicsWorld& _world;
    std::map<ColliderPair, int> _touching;  // fixture pairs touching, per collider pair
    std::vector<ContactEvent> _collisions;
};

}  // namespace eng
