/*
 * Turns Box2D's contact callbacks into collision-enter events, and clears engine pointers to
 * joints and fixtures that Box2D is about to free. BeginContact and EndContact share a count of
 * touching fixture pairs per collider pair, so both must build the same key. Events are queued
 * here and handed over by TakeCollisions, because the Box2D world is locked while a contact
 * callback runs.
 */
#include "engine/physics/WorldListener.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/Box2DGlue.h"

namespace eng {

namespace {


Collision2D SeenBy(Collider2D& self, Collider2D& other, const std::vector<Vec2>& points, Vec2 normal,
                   Vec2 relativeVelocity) {
    Collision2D c;
    c.Collider = &other;
    c.Body = other.AttachedRigidbody();
    c.OwnCollider = &self;
    c.Points = points;
    c.Normal = normal;
    c.RelativeVelocity = relativeVelocity;
    return c;
}

}  // namespace

bool WorldListener::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;  // triggers are the TriggerTracker's
    Collider2D* ca = ColliderOf(*a);
    Collider2D* cb = ColliderOf(*b);
    if (!ca || !cb) return true;
    return _world.Collide(*ca, *cb);
}

void WorldListener::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(*contact->GetFixtureA());
    Collider2D* b = ColliderOf(*contact->GetFixtureB());
    if (!a || !b || a == b) return;
    // Smaller serial first, so serials 7 and 3 give (3, 7) whichever fixture Box2D names A.
    ColliderPair key = std::minmax(a->Serial(), b->Serial());
    // The first fixture pair counts 1 and is reported; a second pair of the same two colliders
    // counts 2 and stops here.
    if (++_touching[key] > 1) return;

    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    std::vector<Vec2> points;
    b2Vec2 at = b2Vec2_zero;
    int count = contact->GetManifold()->pointCount;
    for (int i = 0; i < count; ++i) {
        points.push_back(ToUnits(wm.points[i]));
        at += (1.0f / static_cast<float>(count)) * wm.points[i];
    }
    b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocityFromWorldPoint(at);
    b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocityFromWorldPoint(at);
    Vec2 normal{wm.normal.x, wm.normal.y};  // from A to B
    ContactEvent e;
    e.Kind = ContactKind::CollisionEnter;
    e.Key = key;
    e.A = a;
    e.B = b;
    // Each side gets a normal pointing from the other collider towards itself, and the other's
    // velocity minus its own.
    e.ForA = SeenBy(*a, *b, points, -normal, ToUnits(vb - va));
    e.ForB = SeenBy(*b, *a, points, normal, ToUnits(va - vb));
    _collisions.push_back(std::move(e));
}

void WorldListener::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(*contact->GetFixtureA());
    Collider2D* b = ColliderOf(*contact->GetFixtureB());
    if (!a || !b) return;
    auto it = _touching.find(std::minmax(a->Serial(), b->Serial()));
    // Erased at zero, so the next touch counts as a new enter.
    if (it != _touching.end() && --it->second <= 0) _touching.erase(it);
}

void WorldListener::SayGoodbye(b2Joint* joint) {
    if (auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer)) {
        j->_joint = nullptr;
        j->_dirty = true;  // made again once both bodies are back
    }
}

void WorldListener::SayGoodbye(b2Fixture* fixture) {
    if (Collider2D* c = ColliderOf(*fixture)) {
        // Box2D frees the fixture after this call, so a pointer kept here would dangle.
        std::erase(c->_fixtures, fixture);
        c->_localBoundsStale = true;
        c->_attached = nullptr;
        c->_dirty = true;
    }
}

}  // namespace eng
