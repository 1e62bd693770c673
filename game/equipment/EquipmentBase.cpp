/*
 * Holds what worn pieces share: the hit count, the owner's callbacks, the search for the wearer
 * and the motion of a piece knocked off. HitFly does nothing here, so the answer to a blow is left
 * to subclasses. These can move the piece under a holder with FlyHolder and hand the flying object
 * to Tumble, which pushes it, spins it and schedules its removal.
 */
#include "game/equipment/EquipmentBase.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"

ENG_COMPONENT(EquipmentBase)

namespace {

// Degrees a second of spin per unit of blow speed, and the most a piece spins.
constexpr float kSpinPerSpeed = 0.4f;
// A spin value of 1000 gives 400 degrees a second; from 2250 on the cap of 900 holds.
constexpr float kMostSpin = 900;

}  // namespace

void EquipmentBase::Describe(eng::Fields<EquipmentBase>&) {}

void EquipmentBase::Start() {
    // A count set before Start stands; just the untouched -1 becomes a single hit.
    if (_hitCount == -1) SetHitCount(1, false);
}

// The three overloads fill separate slots, so setting one kind of callback leaves the others in
// place.
void EquipmentBase::SetCallback(std::function<void()> callback) { _callback = std::move(callback); }

void EquipmentBase::SetCallback(std::function<void(int)> callback) { _callbackInt = std::move(callback); }

void EquipmentBase::SetCallback(std::function<void(bool)> callback) { _callbackBool = std::move(callback); }

void EquipmentBase::SetHitCount(int count, bool isPlayer) {
    _hitCount = count;
    _isPlayer = isPlayer;
}

void EquipmentBase::HitFly(eng::Vec2) {}

eng::Collider2D* EquipmentBase::Area() const { return GetComponent<eng::Collider2D>(); }

RoleBase* EquipmentBase::Wearer() const {
    // The search starts at the parent, and a piece without one has no wearer.
    eng::Object* parent = GetObject()->Parent();
    return parent ? parent->GetComponentInParent<RoleBase>() : nullptr;
}

RoleControlBase* EquipmentBase::WearerControl() const {
    eng::Object* parent = GetObject()->Parent();
    return parent ? parent->GetComponentInParent<RoleControlBase>() : nullptr;
}

eng::Object* EquipmentBase::FlyHolder(const char* name) const {
    eng::Object* self = GetObject();
    eng::Object* holder = GetScene().CreateObject(name);
    // Position and layer are copied but not the rotation, which is what leaves the holder upright.
    holder->SetPosition(self->Position());
    holder->SetLayer(self->Layer());
    self->SetParent(holder, true);
    return holder;
}

void EquipmentBase::Tumble(eng::Object* flying, eng::Vec2 force, float spin, float spinSign) const {
    auto* body = flying->GetComponent<eng::RigidBody2D>();
    if (!body) body = flying->AddComponent<eng::RigidBody2D>();
    // A body found on the object may be switched off or not dynamic, and the push would then not
    // move it, so both are set first.
    body->SetBodyType(eng::BodyType::Dynamic);
    body->SetSimulated(true);
    body->SetGravityScale(kFlyGravityScale);
    body->AddForce(force);
    // A body without a live collider has next to no inertia: the spin is set, not torqued.
    body->SetAngularVelocity(spinSign * std::min(spin * kSpinPerSpeed, kMostSpin));
    GetScene().Destroy(flying, kFlySeconds);
}
