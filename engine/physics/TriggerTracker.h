#pragma once
#include <map>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/ContactDispatcher.h"

namespace eng {

class Collider2D;
class PhysicsWorld;

// Trigger overlaps, found by the wrapper rather than by Box2D sensors: Box2D gives sensors no
// contacts between two non-dynamic bodies and no continuous collision. After each step every
// trigger is tested against what its (swept) bounds touch; a pair counts when it overlaps now
// or touched at some moment of the step, so a fast body cannot jump over a trigger.
class TriggerTracker {
public:
    explicit TriggerTracker(PhysicsWorld& world) : _world(world) {}

    // Compares this step's pairs with the last and queues exits, then enters.
    void AfterStep(const std::vector<Collider2D*>& colliders, ContactDispatcher& out);
    // A collider leaves (disabled or destroyed): exits for the pairs it was in.
    void Forget(Collider2D& collider, ContactDispatcher& out);
    // True once per pair, when its enter is delivered; false when the pair is gone meanwhile.
    bool ClaimEnter(ColliderPair key);

private:
    struct Pair {
        Ref<Collider2D> A, B;
        bool Entered = false;
    };
    void Collect(Collider2D& trigger, std::map<ColliderPair, Pair>& now);
    bool Qualifies(Collider2D& a, Collider2D& b) const;
    bool Touching(Collider2D& a, Collider2D& b) const;
    bool Touching(const b2Fixture& a, const b2Fixture& b) const;
    static b2Sweep SweepOf(const b2Fixture& fixture);
    // The farthest any point of the fixture lies from its body's centre of mass.
    static float Reach(const b2Fixture& fixture);
    // Half the fixture's narrowest width: the distance from its centre to its nearest side.
    static float Thickness(const b2Fixture& fixture);

    PhysicsWorld& _world;
    std::map<ColliderPair, Pair> _pairs;
};

}  // namespace eng
