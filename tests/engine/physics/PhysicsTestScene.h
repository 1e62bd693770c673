/*
 * Sets up small physics scenes: Make places an object, the Add helpers give it colliders and a
 * body, and Steps runs the simulation. A ContactLog put on an object before the steps keeps what
 * its callbacks report, for the test to read or count afterwards.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Scene.h"

namespace physics_test {

// Writes down every contact callback its object receives, in order.
struct ContactLog : eng::Component {
    // Each entry is a word, a space and the other object's name, such as "collide Ground".
    std::vector<std::string> Events;
    // One copy for each "collide" entry, in the same order.
    std::vector<eng::Collision2D> Collisions;
    void OnTriggerEnter2D(eng::Collider2D& other) override { Events.push_back("enter " + other.Name()); }
    void OnTriggerExit2D(eng::Collider2D& other) override { Events.push_back("exit " + other.Name()); }
    void OnCollisionEnter2D(const eng::Collision2D& c) override {
        Events.push_back("collide " + c.Collider->Name());
        Collisions.push_back(c);
    }
    // rfind with position 0 can match only at the start, so this counts the entries that begin
    // with the prefix. "enter" counts all trigger entries, and "enter Crate" would also count an
    // object named Crate2.
    int Count(const std::string& prefix) const {
        int n = 0;
        for (auto& e : Events) n += e.rfind(prefix, 0) == 0;
        return n;
    }
};

inline eng::Collider2D* AddCircle(eng::Object* o, float radius, bool trigger = false) {
    auto* c = o->AddComponent<eng::Collider2D>();
    c->SetShape(eng::ColliderShape::Circle);
    c->SetRadius(radius);
    c->SetIsTrigger(trigger);
    return c;
}

inline eng::Collider2D* AddBox(eng::Object* o, eng::Vec2 size, bool trigger = false) {
    auto* c = o->AddComponent<eng::Collider2D>();
    c->SetShape(eng::ColliderShape::Box);
    c->SetSize(size);
    c->SetIsTrigger(trigger);
    return c;
}

inline eng::RigidBody2D* AddBody(eng::Object* o, eng::BodyType type = eng::BodyType::Dynamic) {
    auto* b = o->AddComponent<eng::RigidBody2D>();
    b->SetBodyType(type);
    return b;
}

inline eng::Object* Make(eng::Scene& scene, const std::string& name, eng::Vec2 at, eng::Object* parent = nullptr) {
    eng::Object* o = scene.CreateObject(name, parent);
    // Set after the parent is in place and in world space, so `at` is a world point for a child
    // too.
    o->SetPosition({at.x, at.y, 0});
    return o;
}

// Runs whole frames of one fixed step each.
inline void Steps(eng::Scene& scene, int count) {
    // A step is 0.02 s, so 50 of them make one second.
    for (int i = 0; i < count; ++i) scene.Frame(eng::Clock::kFixedDeltaTime);
}

}  // namespace physics_test
