#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Math.h"
#include "engine/scene/Scene.h"

class b2Body;
class b2Fixture;
class b2World;

namespace eng {

class Collider2D;
class ContactDispatcher;
class HingeJoint2D;
class RigidBody2D;
class Settings;
class TriggerTracker;
class WorldListener;

constexpr float kUnitsPerMetre = 100.0f;
constexpr unsigned kAllLayers = 0xFFFFFFFFu;

// A collider outline for the debug overlay, in world units.
struct DebugOutline {
    std::vector<Vec2> Points;  // a closed loop
    bool IsTrigger = false;
    bool IsStatic = false;  // no body, or a static one
};

// The scene's 2D physics over Box2D, in game units. Made on first use with scene.Get<PhysicsWorld>().
// Each fixed step: transforms moved by the game teleport their bodies, Box2D steps, dynamic
// bodies write their pose back, then trigger and collision callbacks are delivered one by one.
class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    // "physics": {"gravity": [x, y], "layers": [names], "ignore": [["A", "B"], ...]}.
    // The layer names also fill the scene's eng::Layers.
    void Configure(const Settings& settings);
    void Configure(const nlohmann::json& physicsSection);
    Vec2 Gravity() const;
    void SetGravity(Vec2 unitsPerSecondSquared);
    // The collision matrix: colliders on ignored layer pairs get no contact of any kind.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    bool LayersCollide(int layerA, int layerB) const { return !GetIgnoreLayerCollision(layerA, layerB); }
    // One pair of colliders that gets no contact of any kind, whatever their layers. Both must be
    // in the world; the pair is forgotten when either leaves it (disabled or destroyed).
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    // The layer matrix and the ignored pairs together.
    bool Collide(const Collider2D& a, const Collider2D& b) const;

    // Queries, triggers included, on the current transforms.
    std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius, unsigned layerMask = kAllLayers);
    // Every collider the circle touches along the way, nearest first. One already touched at the
    // origin is reported at distance 0.
    std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction, float distance,
                                            unsigned layerMask = kAllLayers);
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask = kAllLayers);
    // Whether the two colliders' shapes overlap (or touch) now, whatever their bodies and layers.
    bool Overlaps(Collider2D& a, Collider2D& b);

    // Debug overlay, off by default: the renderer asks for outlines when it is on.
    bool DebugDraw() const { return _debugDraw; }
    void SetDebugDraw(bool on) { _debugDraw = on; }
    std::vector<DebugOutline> DebugOutlines();

    // One fixed step of `dt` seconds; the scene calls it in Phase::FixedStep.
    void Run(Phase phase, float dt) override;
    void Step(float dt);
    // Brings Box2D up to date with the transforms and components (also done before each query).
    void Sync();

    // Called by the components.
    void AddBody(RigidBody2D& body);
    void RemoveBody(RigidBody2D& body);
    void BodyChanged(RigidBody2D& body);
    // Puts a body where its object is if a move was left for later.
    void Settle(RigidBody2D& body);
    void AddCollider(Collider2D& collider);
    // Exits for the pairs it was in are delivered at once, unless `deliverExits` is false.
    void RemoveCollider(Collider2D& collider, bool deliverExits = true);
    void AddJoint(HingeJoint2D& joint);
    void RemoveJoint(HingeJoint2D& joint);

    b2World& Box2D() { return *_world; }
    Scene& GetScene() { return _scene; }

private:
    friend class WorldListener;

    void SyncBodies();
    void SyncColliders();
    void SyncJoints();
    void TeleportBody(RigidBody2D& body);
    // Teleports it if its object moved since the last sync; one nothing can tell about may
    // wait. True when it waits on a move.
    bool CatchUp(RigidBody2D& body, bool mayWait = false);
    static bool Unseen(const RigidBody2D& body);
    static bool Unsimulated(const Collider2D& collider);
    void WriteBack();
    void RecordPoses();
    void SortBodies();
    void CreateBody(RigidBody2D& body);
    void ApplyMass(RigidBody2D& body);
    static void SpreadMass(RigidBody2D& body);
    static void MeasureSize(RigidBody2D& body);
    float Travel(const RigidBody2D& body, float dt, float gravity) const;
    bool NeedsContinuous(float dt);
    bool MayPassThrough(const RigidBody2D& body, float otherTravel);
    bool CouldPassThrough(const RigidBody2D& body, b2Fixture& other);
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    void BuildFixtures(Collider2D& collider);
    void CreateJoint(HingeJoint2D& joint);
    void DestroyJoint(HingeJoint2D& joint);
    void RefilterAll();
    RigidBody2D* FindBody(const Object& object) const;
    b2Body* HostOf(const Collider2D& collider) const;

    Scene& _scene;
    std::unique_ptr<b2World> _world;
    b2Body* _ground = nullptr;  // the fixed end of joints without a connected body
    std::unique_ptr<WorldListener> _listener;
    std::unique_ptr<TriggerTracker> _triggers;
    std::unique_ptr<ContactDispatcher> _dispatcher;
    std::vector<RigidBody2D*> _bodies;
    std::vector<Collider2D*> _colliders;
    std::vector<HingeJoint2D*> _joints;
    std::uint32_t _ignore[32] = {};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> _ignoredPairs;  // serials, sorted, smaller first
    std::uint64_t _nextSerial = 1;
    std::uint64_t _bodiesVersion = 1;  // bumped when bodies come or go: colliders re-attach
    bool _bodiesUnsorted = true;
    unsigned long long _sortedStructure = 0;
    bool _debugDraw = false;
    std::vector<RigidBody2D*> _moving;    // this step's bodies that may go anywhere
    std::vector<b2Fixture*> _obstacles;  // this step's solid static and kinematic shapes
    bool _obstaclesListed = false;
};

}  // namespace eng
