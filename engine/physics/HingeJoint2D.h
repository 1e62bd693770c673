#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"

class b2RevoluteJoint;

namespace eng {

class PhysicsWorld;
class RigidBody2D;

// Pins the body on this object to ConnectedBody (or to a fixed point of the world when it
// has none). Anchor is in this object's local units, ConnectedAnchor in the connected
// object's; with AutoConfigureConnectedAnchor the latter is taken from where Anchor sits
// when the joint is made. Angles are degrees of this body relative to the connected one,
// measured from their pose when the joint is made. Disabling the component breaks the joint.
class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;

    RigidBody2D* ConnectedBody() const { return _connectedBody.Get(); }
    void SetConnectedBody(RigidBody2D* body);
    Vec2 Anchor() const { return _anchor; }
    void SetAnchor(Vec2 anchor);
    Vec2 ConnectedAnchor() const { return _connectedAnchor; }
    void SetConnectedAnchor(Vec2 anchor);
    bool UseLimits() const { return _useLimits; }
    void SetUseLimits(bool use);
    float LowerAngle() const { return _lowerAngle; }
    float UpperAngle() const { return _upperAngle; }
    void SetLimits(float lowerDegrees, float upperDegrees);

    // Degrees, while the joint exists; 0 otherwise.
    float JointAngle() const;
    bool IsConnected() const { return _joint != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<HingeJoint2D>& f);

private:
    friend class PhysicsWorld;
    friend class WorldListener;
    void MarkDirty();

    Ref<RigidBody2D> _connectedBody;
    Vec2 _anchor{};
    Vec2 _connectedAnchor{};
    bool _autoConfigureConnectedAnchor = true;
    bool _useLimits = false;
    float _lowerAngle = 0;
    float _upperAngle = 0;
    bool _enableCollision = false;

    PhysicsWorld* _world = nullptr;
    b2RevoluteJoint* _joint = nullptr;
    bool _dirty = true;
};

}  // namespace eng
