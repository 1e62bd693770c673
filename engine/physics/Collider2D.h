#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld;
class RigidBody2D;

enum class ColliderShape { Box, Circle, Capsule, Polygon };

template <>
struct EnumNames<ColliderShape> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<ColliderShape, const char*> kNames[] = {{ColliderShape::Box, "Box"},
                                                                       {ColliderShape::Circle, "Circle"},
                                                                       {ColliderShape::Capsule, "Capsule"},
                                                                       {ColliderShape::Polygon, "Polygon"}};
};

// A 2D shape in its object's local space (units), scaled, rotated and mirrored with the object.
// It belongs to the nearest RigidBody2D on its object or above it; without one it is a static
// collider that moves with its object. Tag, layer and name are its object's.
//   Box: Size. Circle: Radius. Capsule: Size, rounded along its longer side. Polygon: Points.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    ColliderShape Shape() const { return _shape; }
    void SetShape(ColliderShape shape);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    Vec2 Offset() const { return _offset; }
    void SetOffset(Vec2 offset);
    const std::vector<Vec2>& Points() const { return _points; }
    void SetPoints(std::vector<Vec2> points);
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);

    const std::string& Tag() const { return GetObject()->Tag(); }
    bool CompareTag(std::string_view tag) const { return GetObject()->CompareTag(tag); }
    int Layer() const { return GetObject()->Layer(); }
    const std::string& Name() const { return GetObject()->Name(); }

    // The body this collider moves with, or null for a static collider.
    RigidBody2D* AttachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<Collider2D>& f);

    // For the physics world.
    const std::vector<b2Fixture*>& Fixtures() const { return _fixtures; }
    std::uint64_t Serial() const { return _serial; }

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;
    friend class WorldListener;
    void MarkDirty();

    ColliderShape _shape = ColliderShape::Box;
    Vec2 _size{100, 100};
    float _radius = 50;
    Vec2 _offset{};
    std::vector<Vec2> _points;
    bool _isTrigger = false;

    PhysicsWorld* _world = nullptr;
    std::uint64_t _serial = 0;  // creation order in the world, for a stable contact order
    std::vector<b2Fixture*> _fixtures;
    RigidBody2D* _attached = nullptr;
    b2Body* _ownBody = nullptr;  // the static body of a collider without a rigid body
    bool _dirty = true;
    int _seenLayer = 0;
    unsigned long long _seenPose = 0;
    std::uintptr_t _seenChain = 0;  // the ancestors when the body was looked up
    std::uint64_t _seenBodies = 0;
    Vec2 _frame[3];  // origin and axes of the object in its host body's frame, metres
    // A box round the fixtures in the host body's frame (metres), measured when first needed.
    Vec2 _localCenter{}, _localHalf{};
    bool _localBoundsStale = true;
    // The trigger tracker's last box for it (metres) while its body lay still, and where the
    // body lay: it holds while the body lies there.
    const b2Body* _stillBody = nullptr;
    Vec2 _stillOrigin{}, _stillAxis{};
    Vec2 _stillLower{}, _stillUpper{};
};

}  // namespace eng
