/*
 * Flies a fireball that either bursts on what it strikes or, on meeting a weapon, sets off a blast
 * around it. OnTriggerEnter2D chooses: a direct hit goes through HitRole or StrikePiece and then
 * Burst, while a weapon contact runs HitWeaponBoom, which damages bodies in reach and sets off
 * other fireballs through FireballBoomHit. _isAttack marks a spent ball and _isBoom one that has
 * blasted; either stops further contacts. Both paths need the ball's position and speed, so its
 * object is destroyed last.
 */
#include "game/enemies/WeaponFireBall.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/bosses/PromptManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/RoleBase.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponFireBall)

namespace {

constexpr float kBlastRadius = 150;

RoleBase* PlayerBody() {
    eng::Object* player = PlayerMgr::Instance().Player();
    return player ? player->GetComponent<RoleBase>() : nullptr;
}

}  // namespace

void WeaponFireBall::Describe(eng::Fields<WeaponFireBall>& f) { f.Inherit<WeaponBase>(); }

void WeaponFireBall::Awake() {
    ProjectileBase::Awake();
    OnAwake();
}

void WeaponFireBall::Init(float force, bool isPlayer, RoleBase* role) {
    // Unlike the arrow, the ball flies along its own positive x axis.
    Launch(force, isPlayer, role, GetObject()->LocalRotation().Rotate({1, 0, 0}));
}

void WeaponFireBall::Update() { RestoreGravity(); }

// Grows with the current speed: a speed of 8 gives 800.
float WeaponFireBall::BlastForce() const { return Velocity().Length() * 100; }

void WeaponFireBall::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isAttack || _isBoom) return;
    if (other.CompareTag("ProtectiveCover")) {
        CreateExplosion(false);
        HapticManager::Instance().Medium();
        return;  // it flies on
    }
    if (other.CompareTag("Weapon") || other.CompareTag("WeaponEnemy")) {
        auto* weapon = other.GetObject()->GetComponentInParent<WeaponBase>();
        // A fixed weapon survives the contact; the blast still follows.
        if (!weapon || !weapon->IsFixed) GetScene().Destroy(weapon ? weapon->GetObject() : other.GetObject());
        // The tag of the weapon that was met decides who gets credit, not who threw the ball.
        HitWeaponBoom(other.CompareTag("Weapon"));
        HapticManager::Instance().Heavy();
        if (GameManager::Instance) GameManager::Instance->CameraShake();
        CreateExplosion(true);
        GetScene().Destroy(GetObject());
        return;
    }
    RoleBase* body = BodyOf(other);
    if (!body || body == Role()) return;
    if (other.CompareTag("Person")) {
        if (EnemiesBeaten() && body->IsPlayer) return;
        _isAttack = true;
        HitRole(body);
        HapticManager::Instance().Medium();
    } else if (other.CompareTag("Apple")) {
        EatApple(other);
        return;
    } else if (other.CompareTag("FlickerArea")) {
        return;
    } else {
        // Reached by any other tag on a body, so even a piece StrikePiece does not know ends in
        // Burst.
        StrikePiece(other, *body);
    }
    Burst();
}

void WeaponFireBall::StrikePiece(eng::Collider2D& other, RoleBase& body) {
    if (other.CompareTag("Helmet") || other.CompareTag("Shield")) {
        KnockOff(other, Velocity() * 5.0f);
        EffectManager::Instance().CreateHitSpark(GetObject()->Position());
        if (other.CompareTag("Shield")) body.HitAction();
        HapticManager::Instance().Heavy();
    } else if (other.CompareTag("Floor")) {
        EffectManager::Instance().CreateHitFloor(GetObject()->Position());
        HapticManager::Instance().Light();
    }
}

void WeaponFireBall::Burst() {
    // Not yet set after StrikePiece; without it a further contact before removal could hit again.
    _isAttack = true;
    CreateExplosion(false);
    GetScene().Destroy(GetObject());
}

void WeaponFireBall::CreateExplosion(bool isScale) {
    WeaponManager::Instance().CreateFireballExplosion(GetObject()->Position(), isScale);
}

void WeaponFireBall::ShowDamage(RoleBase& body, int damage, bool isShowTag) {
    const eng::RigidBody2D* first = body.Part(0);
    PromptManager::Instance().CreateHpChange(first ? first->GetObject()->Position() : body.GetObject()->Position(),
                                             damage, isShowTag, false);
}

void WeaponFireBall::HitRole(RoleBase* role) {
    const bool wasAlive = !role->IsDead;
    const bool killed = role->Hit(_damage, false, true, false, true);
    ShowDamage(*role, _damage, false);
    if (killed) {
        RecordKill(*role, wasAlive, false);
        role->HitByFireBall(GetObject()->Position(), BlastForce());
    } else if (role->IsPlayer && AudioManager::Instance) {
        AudioManager::Instance->PlayAudio(AudioPlayType::PlayerBeHitNoDead);
    }
}

void WeaponFireBall::HitBoomRole(RoleBase* role, bool isPlayer, eng::Vec3 pos, float force) {
    const bool wasAlive = !role->IsDead;
    const bool killed = role->Hit(_damage, false, true, false, true);
    ShowDamage(*role, _damage, false);
    // Only a body alive before the hit pays out and is registered dead; a corpse can still be
    // thrown below.
    if (killed && wasAlive) {
        if (isPlayer) {
            DataManager::Instance().HitDeadAddGold(1, 1);
            DataManager::Instance().AddEnemyCountDefeat();
        }
        role->SetStatus(true);
        EnemyManager::Instance().Dead(role, true, true);
    }
    if (killed) role->HitByFireBall(pos, force);
}

void WeaponFireBall::HitWeaponBoom(bool isPlayer) {
    // Set before the scan: when this blast sets off a second ball, that ball's own scan can find
    // this one and must skip it.
    _isBoom = true;
    const eng::Vec3 pos = GetObject()->Position();
    const float force = BlastForce();
    std::vector<RoleBase*> handled;
    // Listed as handled from the start, so the blast spares the player.
    if (RoleBase* player = PlayerBody()) handled.push_back(player);
    Blast(kBlastRadius, [&](eng::Collider2D& c) {
        if (c.CompareTag("Fireball") || c.CompareTag("WeaponHeadMage")) {
            auto* other = c.GetObject()->GetComponentInParent<WeaponFireBall>();
            // isPlayer travels along the chain, so kills by the second ball are credited like the
            // first.
            if (other && other != this && !other->_isBoom) other->FireballBoomHit(isPlayer);
            return true;
        }
        RoleBase* body = BodyOf(c);
        // If the head, torso and leg colliders of one body are all in reach, it still takes one
        // hit. The list belongs to this blast, so a chained ball can hit the same body again.
        if (body && std::find(handled.begin(), handled.end(), body) == handled.end()) {
            handled.push_back(body);
            HitBoomRole(body, isPlayer, pos, force);
        }
        return true;
    });
}

void WeaponFireBall::FireballBoomHit(bool isPlayer) {
    if (_isBoom) return;
    HitWeaponBoom(isPlayer);
    CreateExplosion(true);
    GetScene().Destroy(GetObject());
}
