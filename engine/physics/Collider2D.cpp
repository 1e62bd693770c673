/*
 * Holds a collider's shape settings and enrols it in the scene's PhysicsWorld while it is enabled.
 * Setters store the value and raise a dirty flag; fixtures are rebuilt at the world's next sync,
 * so Fixtures() keeps the old shapes until then.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

namespace eng {

ENG_COMPONENT(Collider2D)

void Collider2D::Describe(Fields<Collider2D>& f) {
    f.Field("Shape", &Collider2D::_shape);
    f.Field("Size", &Collider2D::_size);
    f.Field("Radius", &Collider2D::_radius);
    f.Field("Offset", &Collider2D::_offset);
    f.Field("Points", &Collider2D::_points);
    f.Field("IsTrigger", &Collider2D::_isTrigger);
}

Collider2D::~Collider2D() {
    // Passing false skips delivery, so RemoveCollider starts no exit callbacks from inside a
    // destructor.
    if (_world) _world->RemoveCollider(*this, false);
}

void Collider2D::OnEnable() { GetScene().Get<PhysicsWorld>().AddCollider(*this); }

void Collider2D::OnDisable() {
    if (_world) _world->RemoveCollider(*this);
}

RigidBody2D* Collider2D::AttachedRigidbody() const {
    // While registered, this is the body found at the last fixture build: null before the first,
    // and behind a re-parenting until the next sync.
    if (_world) return _attached;
    return GetObject() ? GetObject()->GetComponentInParent<RigidBody2D>() : nullptr;
}

void Collider2D::MarkDirty() { _dirty = true; }

void Collider2D::SetShape(ColliderShape shape) {
    _shape = shape;
    MarkDirty();
}

void Collider2D::SetSize(Vec2 size) {
    _size = size;
    MarkDirty();
}

void Collider2D::SetRadius(float radius) {
    _radius = radius;
    MarkDirty();
}

void Collider2D::SetOffset(Vec2 offset) {
    _offset = offset;
    MarkDirty();
}

void Collider2D::SetPoints(std::vector<Vec2> points) {
    _points = std::move(points);
    MarkDirty();
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    MarkDirty();
}

}  // namespace eng
