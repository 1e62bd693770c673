#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"

class b2Body;

namespace eng {

class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

template <>
struct EnumNames<BodyType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<BodyType, const char*> kNames[] = {
        {BodyType::Dynamic, "Dynamic"}, {BodyType::Kinematic, "Kinematic"}, {BodyType::Static, "Static"}};
};

// A 2D rigid body in game units (100 units = 1 m). A simulated dynamic body drives its
// object's transform; kinematic, static and non-simulated bodies follow it. Colliders on this
// object and on children without a body of their own belong to it.
class RigidBody2D : public Component {
public:
    ~RigidBody2D() override;

    BodyType GetBodyType() const { return _bodyType; }
    void SetBodyType(BodyType type);
    bool IsDynamic() const { return _bodyType == BodyType::Dynamic; }

    float Mass() const { return _mass; }
    void SetMass(float mass);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const { return _freezeRotation; }
    void SetFreezeRotation(bool freeze);
    bool Simulated() const { return _simulated; }
    void SetSimulated(bool simulated);
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    // Units per second, and degrees per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A force acts over the next fixed step: velocity changes by force x 0.02 / mass.
    // An impulse changes velocity at once by impulse / mass.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Torque in kg x units^2 / s^2 (impulse mode: kg x units^2 / s).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    // The body's pose in the world: units and degrees.
    Vec2 Position() const;
    float Rotation() const;
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(Fields<RigidBody2D>& f);

    // For the physics world.
    b2Body* Handle() const { return _body; }

private:
    friend class PhysicsWorld;
    friend class TriggerTracker;

    BodyType _bodyType = BodyType::Dynamic;
    float _mass = 1;
    float _gravityScale = 1;
    bool _freezeRotation = false;
    bool _simulated = true;
    float _drag = 0;
    float _angularDrag = 0.05f;

    // Kept while there is no Box2D body yet, and handed to it when it is made.
    Vec2 _velocity{};
    float _angularVelocity = 0;
    Vec2 _pendingForce{};
    float _pendingTorque = 0;

    PhysicsWorld* _world = nullptr;
    b2Body* _body = nullptr;
    // Pose bookkeeping of the world: what the transform looked like after the last sync.
    unsigned long long _seenPose = 0;
    bool _poseOwed = false;  // Box2D's body has not been moved to the pose seen yet
    Vec2 _owedAt{};          // and the position it is owed (metres)
    float _syncAngle = 0;
    Quat _syncRotation{};
    // The pose as the step began, for sweeps: world centre of mass and body origin in metres,
    // the angle, and its cosine and sine.
    Vec2 _stepStartCenter{};
    Vec2 _stepStartOrigin{};
    float _stepStartAngle = 0;
    Vec2 _stepStartAxis{1, 0};
    bool _stepStartCurrent = false;  // recorded while asleep, and not moved since
    // Forces handed to Box2D for the coming step (units), and the body's size for telling
    // whether it can pass through something within one step (metres; solid fixtures only).
    Vec2 _stepForce{};
    float _stepTorque = 0;
    bool _solid = false;
    float _thinnest = 0;
    float _reach = 0;
    float _travel = 0;  // the farthest any point of it may go in the coming step (metres)
    int _depth = 0;
    bool _massDirty = true;
};

}  // namespace eng
