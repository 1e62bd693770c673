/*
 * Carries a shield across to an ally and gives it to whoever the bubble meets. Init fixes start,
 * time and duration, and Update slides the bubble along them. A weapon contact bursts it and
 * shields the weapon's living owner; a living body it touches is wrapped instead. Either way
 * _isAttacked ends the movement and lets the shield be given once.
 */
#include "game/enemies/WeaponBubble.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/battle/GameControl.h"
#include "game/enemies/BubbleProtect.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(WeaponBubble)

namespace {

constexpr float kSpeed = 150;  // units per second

}  // namespace

void WeaponBubble::Describe(eng::Fields<WeaponBubble>& f) {
    f.Inherit<WeaponBase>();
    f.Field("SpriteObj", &WeaponBubble::SpriteObj);
    f.Field("BreakEffectObj", &WeaponBubble::BreakEffectObj);
    f.Field("PrefabBubbleProtect", &WeaponBubble::PrefabBubbleProtect);
}

void WeaponBubble::Init(RoleBase* role, RoleBase* targetRole) {
    _role = role;
    _targetRole = targetRole;
    _startPos = GetObject()->Position();
    _startTime = static_cast<float>(Time().Time());
    const float distance = targetRole ? eng::Vec3::Distance(_startPos, TargetPos()) : 0;
    // Set at launch: 300 units take 2 s, and an ally that walks off is still met at 2 s, since
    // Update aims at its current place.
    _totalTime = distance / kSpeed;
}

void WeaponBubble::Update() {
    // A bubble whose ally is gone stays where it is until something touches it.
    if (!_targetRole || _targetRole->IsDead || _isAttacked) return;
    const float elapsed = static_cast<float>(Time().Time()) - _startTime;
    const float t = _totalTime > 0 ? std::min(elapsed / _totalTime, 1.0f) : 1.0f;
    GetObject()->SetPosition(eng::Vec3::Lerp(_startPos, TargetPos(), t));
}

// Callers check _targetRole first; it is used unchecked here.
eng::Vec3 WeaponBubble::TargetPos() const {
    // The torso: a body stands on its root, and its legs carry no live collider to meet.
    if (eng::RigidBody2D* torso = _targetRole->Part(1)) return torso->GetObject()->Position();
    return _targetRole->GetObject()->Position();
}

void WeaponBubble::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isAttacked) return;
    if (other.CompareTag("Weapon") || other.CompareTag("WeaponEnemy") || other.CompareTag("Fireball") ||
        other.CompareTag("WeaponHeadMage")) {
        auto* weapon = other.GetObject()->GetComponentInParent<WeaponBase>();
        RoleBase* owner = weapon ? weapon->Role() : nullptr;
        if (owner && !owner->IsDead) Protect(*owner);
        Burst();
        return;
    }
    if (!other.CompareTag("Person")) return;
    RoleBase* body = other.GetObject()->GetComponentInParent<RoleBase>();
    if (!body || body->IsDead) return;
    // Leaving the mage, the bubble may touch its own thrower; that counts only when the mage is
    // the target.
    if (body == Role() && Role() != _targetRole.Get()) return;
    if (body->IsPlayer && GameControl::Instance && GameControl::Instance->IsSuccess) return;
    // Set before the removal, so another contact cannot hand out a second shield.
    _isAttacked = true;
    Protect(*body);
    GetScene().Destroy(GetObject());
}

void WeaponBubble::Protect(RoleBase& body) {
    if (!PrefabBubbleProtect) return;
    // Old shields go before the new one exists, or this search would find and destroy that too.
    for (auto* old : body.GetObject()->GetComponentsInChildren<BubbleProtect>(true))
        GetScene().Destroy(old->GetObject());
    eng::Object* shield = GetScene().Instantiate(*PrefabBubbleProtect, body.GetObject());
    shield->SetLocalPosition({0, 28, 0});
    if (auto* protect = shield->GetComponent<BubbleProtect>()) protect->Init(&body);
}

void WeaponBubble::Burst() {
    _isAttacked = true;
    // The object stays a second for the break effect to show.
    GetScene().Destroy(GetObject(), 1);
    if (SpriteObj) SpriteObj->SetActive(false);
    if (BreakEffectObj) BreakEffectObj->SetActive(true);
    if (auto* body = GetComponent<eng::RigidBody2D>()) body->SetBodyType(eng::BodyType::Kinematic);
}
