/*
 * Stores a hinge's settings and registers it with PhysicsWorld, which makes the Box2D joint at a
 * later sync, once the bodies exist. Changes to the connected body or the anchors mark it dirty
 * and have the joint rebuilt, while limits go straight to a live joint.
 */
#include "engine/physics/HingeJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

ENG_COMPONENT(HingeJoint2D)

void HingeJoint2D::Describe(Fields<HingeJoint2D>& f) {
    f.Field("ConnectedBody", &HingeJoint2D::_connectedBody);
    f.Field("Anchor", &HingeJoint2D::_anchor);
    f.Field("ConnectedAnchor", &HingeJoint2D::_connectedAnchor);
    f.Field("AutoConfigureConnectedAnchor", &HingeJoint2D::_autoConfigureConnectedAnchor);
    f.Field("UseLimits", &HingeJoint2D::_useLimits);
    f.Field("LowerAngle", &HingeJoint2D::_lowerAngle);
    f.Field("UpperAngle", &HingeJoint2D::_upperAngle);
    f.Field("EnableCollision", &HingeJoint2D::_enableCollision);
}

HingeJoint2D::~HingeJoint2D() {
    // Removal clears _world, so a hinge already disabled, or one that outlived its world, skips
    // this.
    if (_world) _world->RemoveJoint(*this);
}

void HingeJoint2D::OnEnable() { GetScene().Get<PhysicsWorld>().AddJoint(*this); }

void HingeJoint2D::OnDisable() {
    if (_world) _world->RemoveJoint(*this);
}

void HingeJoint2D::MarkDirty() { _dirty = true; }

void HingeJoint2D::SetConnectedBody(RigidBody2D* body) {
    _connectedBody = body;
    MarkDirty();
}

void HingeJoint2D::SetAnchor(Vec2 anchor) {
    _anchor = anchor;
    MarkDirty();
}

void HingeJoint2D::SetConnectedAnchor(Vec2 anchor) {
    _connectedAnchor = anchor;
    // Left on, the next rebuild would overwrite the given anchor with the place where Anchor sits.
    _autoConfigureConnectedAnchor = false;
    MarkDirty();
}

void HingeJoint2D::SetUseLimits(bool use) {
    _useLimits = use;
    // Changed in place, because a rebuild would take the current pose as the new zero angle.
    if (_joint) _joint->EnableLimit(use);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    _lowerAngle = lowerDegrees;
    _upperAngle = upperDegrees;
    if (_joint) _joint->SetLimits(lowerDegrees * kDeg2Rad, upperDegrees * kDeg2Rad);
}

float HingeJoint2D::JointAngle() const { return _joint ? _joint->GetJointAngle() * kRad2Deg : 0.0f; }

}  // namespace eng
