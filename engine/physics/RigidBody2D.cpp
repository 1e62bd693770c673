/*
 * Keeps a rigid body's settings and motion, and passes them to its Box2D body while there is one.
 * Enabling adds the component to PhysicsWorld; disabling or destroying it takes it out. Setters
 * store the value first, so it holds without a body too. Damping, gravity scale and velocities
 * then go straight to Box2D, while type, mass, frozen rotation and simulation go through the
 * world's BodyChanged.
 */
#include "engine/physics/RigidBody2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Box2DGlue.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

ENG_COMPONENT(RigidBody2D)

void RigidBody2D::Describe(Fields<RigidBody2D>& f) {
    f.Field("BodyType", &RigidBody2D::_bodyType);
    f.Field("Mass", &RigidBody2D::_mass);
    f.Field("GravityScale", &RigidBody2D::_gravityScale);
    f.Field("FreezeRotation", &RigidBody2D::_freezeRotation);
    f.Field("Simulated", &RigidBody2D::_simulated);
    f.Field("Drag", &RigidBody2D::_drag);
    f.Field("AngularDrag", &RigidBody2D::_angularDrag);
    f.Field("Velocity", &RigidBody2D::_velocity);
    f.Field("AngularVelocity", &RigidBody2D::_angularVelocity);
}

RigidBody2D::~RigidBody2D() {
    if (_world) _world->RemoveBody(*this);
}

void RigidBody2D::OnEnable() { GetScene().Get<PhysicsWorld>().AddBody(*this); }

void RigidBody2D::OnDisable() {
    if (_world) _world->RemoveBody(*this);
}

void RigidBody2D::SetBodyType(BodyType type) {
    if (_bodyType == type) return;
    _bodyType = type;
    if (_world) _world->BodyChanged(*this);
}

void RigidBody2D::SetMass(float mass) {
    // AddForce divides by the mass, so zero, negative values and NaN all become 1e-6 here.
    _mass = mass > 1e-6f ? mass : 1e-6f;
    if (_world) _world->BodyChanged(*this);
}

void RigidBody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) _body->SetGravityScale(scale);
}

void RigidBody2D::SetFreezeRotation(bool freeze) {
    if (_freezeRotation == freeze) return;
    _freezeRotation = freeze;
    if (_world) _world->BodyChanged(*this);
}

void RigidBody2D::SetSimulated(bool simulated) {
    if (_simulated == simulated) return;
    _simulated = simulated;
    if (_world) _world->BodyChanged(*this);
}

void RigidBody2D::SetDrag(float drag) {
    _drag = drag;
    if (_body) _body->SetLinearDamping(drag);
}

void RigidBody2D::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (_body) _body->SetAngularDamping(drag);
}

// Steps change the speed inside Box2D without touching _velocity, so the stored value only answers
// while there is no body.
Vec2 RigidBody2D::Velocity() const { return _body ? ToUnits(_body->GetLinearVelocity()) : _velocity; }

void RigidBody2D::SetVelocity(Vec2 velocity) {
    _velocity = velocity;
    if (_body) _body->SetLinearVelocity(ToMetres(velocity));
}

float RigidBody2D::AngularVelocity() const {
    return _body ? _body->GetAngularVelocity() * kRad2Deg : _angularVelocity;
}

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (_body) _body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void RigidBody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (_bodyType != BodyType::Dynamic) return;
    // Without a body a force has to wait for a step to act over, but an impulse is a finished
    // change of speed: (10, 0) on mass 2 adds 5 units per second.
    if (!_body) {
        if (mode == ForceMode2D::Force)
            _pendingForce += force;
        else
            _velocity += force / _mass;
        return;
    }
    if (mode == ForceMode2D::Force) {
        _body->ApplyForceToCenter(ToMetres(force), true);
        // Recorded in units beside Box2D's own sum; an impulse needs no record, as it already
        // shows in the body's velocity.
        _stepForce += force;
    } else
        _body->ApplyLinearImpulseToCenter(ToMetres(force), true);
}

void RigidBody2D::AddTorque(float torque, ForceMode2D mode) {
    if (_bodyType != BodyType::Dynamic) return;
    // Torque holds length squared, so the scale applies twice: 10000 becomes 1.
    float metric = torque / (kUnitsPerMetre * kUnitsPerMetre);
    if (!_body) {
        if (mode == ForceMode2D::Force) _pendingTorque += torque;
        return;
    }
    if (mode == ForceMode2D::Force) {
        _body->ApplyTorque(metric, true);
        _stepTorque += torque;
    } else
        _body->ApplyAngularImpulse(metric, true);
}

// A body Box2D does not simulate follows its object, and is brought up to date only when simulated again.
Vec2 RigidBody2D::Position() const {
    if (_poseOwed) return ToUnits(b2Vec2(_owedAt.x, _owedAt.y));  // as it was at the last sync
    return _body && _simulated ? ToUnits(_body->GetPosition()) : GetObject()->Position().XY();
}

float RigidBody2D::Rotation() const {
    // An owed move keeps only its position, so the angle can't be answered until the body is
    // really moved.
    if (_poseOwed && _world) _world->Settle(const_cast<RigidBody2D&>(*this));  // as it is now
    if (_body && _simulated) return _body->GetAngle() * kRad2Deg;
    Vec3 right = GetObject()->Right();
    // This lies within -180 to 180, whereas Box2D's angle above counts full turns: 450 there reads
    // 90 here.
    return std::atan2(right.y, right.x) * kRad2Deg;
}

bool RigidBody2D::IsAwake() const { return _body && _body->IsAwake(); }

void RigidBody2D::WakeUp() {
    if (_body) _body->SetAwake(true);
}

}  // namespace eng
