#pragma once
#include <cstdint>
#include <vector>

#include <box2d/box2d.h>

#include "engine/physics/ContactDispatcher.h"

namespace eng {

class Collider2D;
class PhysicsWorld;

// Trigger overlaps, found by the wrapper rather than by Box2D sensors: Box2D gives sensors no
// contacts between two non-dynamic bodies and no continuous collision. After each step every
// collider gets bounds that cover its whole sweep over the step; pairs of bounds that meet,
// with a trigger on one side, are tested exactly. A pair counts when it overlaps now or touched
// at some moment of the step, so a fast body cannot jump over a trigger.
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
        ColliderPair Key;
        Ref<Collider2D> A, B;  // A has the smaller serial
        bool Entered = false;
    };
    // A collider's bounds over the last step, with what the cheap rejects need.
    struct Bounds {
        b2AABB Box;
        Collider2D* Collider;
        const b2Body* Body;  // null when Box2D does not simulate it
        int Layer;
        std::uint32_t Order;        // in the world's collider order
        std::uint32_t NextTrigger;  // the first trigger after it in _triggersByX
        bool Trigger;
        bool Moves;
    };
    struct Found {
        ColliderPair Key;
        Collider2D* A;
        Collider2D* B;
    };

    void Enlist(const std::vector<Collider2D*>& colliders);
    bool Refresh();
    void SortByX();
    void FindTouching();
    void Consider(const Bounds& a, const Bounds& b);
    void Compare(ContactDispatcher& out);
    bool Qualifies(const Bounds& a, const Bounds& b) const;
    // `a` before `b` in the world's collider order.
    bool PairTouches(const Bounds& a, const Bounds& b) const;
    bool Touching(Collider2D& a, Collider2D& b) const;
    bool Touching(const b2Fixture& a, const b2Fixture& b) const;
    static b2Sweep SweepOf(const b2Fixture& fixture);
    // When in the last step the two first touched, from 0 (at its start) to 1.
    static float EnterTime(Collider2D& a, Collider2D& b);
    // Covers every pose of the collider's fixtures along the body's sweep.
    static b2AABB SweptBox(Collider2D& collider, const b2Body& body);
    // The same, kept from the last step while the body lay still and lies there still.
    static b2AABB BoxOf(Collider2D& collider, const b2Body& body);
    static void MeasureLocal(Collider2D& collider);

    PhysicsWorld& _world;
    // Kept between steps so that nothing is allocated once the scene has settled.
    std::vector<Bounds> _sorted;              // every collider of the world, by lower x
    std::vector<std::uint32_t> _triggersByX;  // where the triggers are in _sorted
    bool _membersStale = true;                // colliders left the world: enlist them again
    std::vector<Found> _found;         // this step's touching pairs, by key
    std::vector<Pair> _pairs, _next;   // pairs of the last step by key, and the next ones
    std::vector<std::size_t> _entering;
    std::vector<std::pair<float, std::size_t>> _enterTimes;
};

}  // namespace eng
