#include "game/enemies/ProjectileBase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/bosses/EffectManager.h"
#include "game/bosses/PromptManager.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/EquipmentBase.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(ProjectileBase)

void ProjectileBase::Awake() {
    _mineRigidbody2D = GetComponent<eng::RigidBody2D>();
    if (_mineRigidbody2D) _defaultGS = _mineRigidbody2D->GravityScale();
}

void ProjectileBase::Launch(float force, bool isPlayer, RoleBase* role, eng::Vec3 direction) {
    _isPlayer = isPlayer;
    _role = role;
    if (!_mineRigidbody2D) return;
    _mineRigidbody2D->SetGravityScale(0);
    _mineRigidbody2D->AddForce(eng::Vec2{direction.x, direction.y} * force);
}

void ProjectileBase::RestoreGravity() {
    if (!_mineRigidbody2D || _time >= 0) return;
    if (_mineRigidbody2D->Velocity().x != 0 && _mineRigidbody2D->GravityScale() == 0) {
        _mineRigidbody2D->SetGravityScale(_defaultGS);
        _time = static_cast<float>(Time().Time());
    }
}

eng::Vec2 ProjectileBase::Velocity() const { return _mineRigidbody2D ? _mineRigidbody2D->Velocity() : eng::Vec2{}; }

void ProjectileBase::SetColliderOn(bool on) {
    if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(on);
}

bool ProjectileBase::EatApple(eng::Collider2D& apple) {
    RoleBase* owner = Role();
    if (!owner) return false;
    owner->Recover(-1);
    GetScene().Destroy(apple.GetObject());
    EffectManager::Instance().CreateHitApple(GetObject()->Position());
    HapticManager::Instance().Light();
    return true;
}

bool ProjectileBase::Deflect(eng::Collider2D& other, std::vector<eng::Ref<eng::Object>>& met) {
    if (!other.CompareTag("Weapon") || _isPlayer) return false;
    eng::Object* weapon = other.GetObject();
    if (std::find(met.begin(), met.end(), weapon) != met.end()) return false;
    if (_mineRigidbody2D) _mineRigidbody2D->SetVelocity(Velocity() * -1.0f);
    _role.Reset();
    met.emplace_back(weapon);
    EffectManager::Instance().CreateHitSpark(GetObject()->Position());
    HapticManager::Instance().Heavy();
    return true;
}

RoleBase* ProjectileBase::BodyOf(eng::Collider2D& other) { return other.GetObject()->GetComponentInParent<RoleBase>(); }

bool ProjectileBase::EnemiesBeaten() { return GameControl::Instance && GameControl::Instance->IsSuccess; }

void ProjectileBase::RecordKill(RoleBase& body, bool wasAlive, bool deadForPlayer) {
    if (!wasAlive) return;  // a corpse was recorded when it fell
    if (!body.IsDead) body.SetStatus(true);
    if (_isPlayer || !body.IsPlayer) {
        EnemyManager::Instance().Dead(&body, deadForPlayer, true);
        if (!_isPlayer) PromptManager::Instance().CreatePuzzle(body.GetObject());
    } else if (GameControl::Instance) {
        GameControl::Instance->Fail();
    }
}

void ProjectileBase::Blast(float radius, const std::function<bool(eng::Collider2D&)>& each) {
    SetColliderOn(false);
    const eng::Vec3 pos = GetObject()->Position();
    const eng::Vec2 v = Velocity();
    auto found = GetScene().Get<eng::PhysicsWorld>().OverlapCircleAll({pos.x, pos.y}, radius);
    // Handles, since what the blast does may end some of them.
    std::vector<eng::Ref<eng::Collider2D>> colliders(found.begin(), found.end());
    for (auto& ref : colliders) {
        eng::Collider2D* c = ref.Get();
        if (!c || c->GetObject()->IsDestroyed()) continue;
        if (c->CompareTag("WeaponEnemy")) {
            if (auto* body = c->AttachedRigidbody()) body->SetVelocity(v * -1.0f);
            continue;
        }
        if (!each(*c)) return;
    }
}

void ProjectileBase::PushPart(eng::RigidBody2D* part, eng::Vec2 velocity, float factor) {
    if (!part) return;
    // A force over one step changes velocity by force x step / mass.
    const float most = part->Mass() / eng::Clock::kFixedDeltaTime;
    part->AddForce(velocity * std::min(factor, most));
}

void ProjectileBase::KnockOff(eng::Collider2D& piece, eng::Vec2 velocity) {
    // The piece decides itself whether this blow knocks it off.
    if (auto* worn = piece.GetObject()->GetComponent<EquipmentBase>()) worn->HitFly(velocity);
}
