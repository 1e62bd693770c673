/*
 * Spins a launched projectile and turns its contact with another body's person, helmet or shield
 * into an area blast. Update turns it frame by frame, while OnTriggerEnter2D sorts contacts by tag
 * and, on such a hit, raises _isAttack, which stops the spin and shuts out further contacts.
 * Explode then goes through the colliders in range, setting off fireballs and passing other bodies
 * to HitInBlast, which applies the damage and carries out a death.
 */
#include "game/enemies/WeaponGrenade.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/bosses/PromptManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/WeaponFireBall.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponGrenade)

namespace {

constexpr float kBlastRadius = 150;

}  // namespace

void WeaponGrenade::Describe(eng::Fields<WeaponGrenade>& f) {
    f.Inherit<WeaponBase>();
    f.Field("TrailObj", &WeaponGrenade::TrailObj);
}

// The object's rotation must be set before this call, since its local right axis becomes the
// flight direction.
void WeaponGrenade::Init(float force, bool isPlayer, RoleBase* role) {
    Launch(force, isPlayer, role, GetObject()->LocalRotation().Rotate({1, 0, 0}));
    for (auto& child : GetObject()->Children()) child->SetActive(false);
    Invoke(&WeaponGrenade::ShowChildren, 0.05f);
}

// Switches the children on 0.05 s after launch, then puts the trail out again, so the trail
// appears another 0.05 s later, and not at all if the grenade has hit by then.
void WeaponGrenade::ShowChildren() {
    for (auto& child : GetObject()->Children()) child->SetActive(true);
    if (TrailObj) TrailObj->SetActive(false);
    Invoke(&WeaponGrenade::ShowTrailLater, 0.05f);
}

void WeaponGrenade::ShowTrailLater() {
    if (TrailObj) TrailObj->SetActive(!_isAttack);
}

void WeaponGrenade::Update() {
    RestoreGravity();
    if (_isAttack) return;
    // A negative _speed means the spin is not set up yet: the first frame derives 360 / 0.2 = 1800
    // degrees a second and takes over the object's angle, which is kept in _eulerAngle from then
    // on.
    if (_speed < 0) {
        _speed = 360 / _timeCircle;
        _eulerAngle = GetObject()->LocalEulerAngles();
    }
    _eulerAngle.z += _speed * Time().DeltaTime();
    if (_eulerAngle.z > 360) _eulerAngle.z -= 360;
    GetObject()->SetLocalEulerAngles(_eulerAngle);
}

void WeaponGrenade::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isAttack) return;
    if (other.CompareTag("Apple")) {
        EatApple(other);
        return;
    }
    if (Deflect(other, _triggerOnceWeaponList) || other.CompareTag("FlickerArea")) return;
    // A cover is felt but does not set the grenade off: _isAttack stays false and it flies on.
    if (other.CompareTag("ProtectiveCover")) {
        HapticManager::Instance().Medium();
        return;
    }
    RoleBase* body = BodyOf(other);
    // The thrower cannot set off its own grenade, and once the enemies are beaten the player
    // cannot either. The floor branch sits behind this check too, so a bounce needs a floor that
    // BodyOf ties to a body.
    if (!body || body == Role() || (EnemiesBeaten() && body->IsPlayer)) return;
    if (other.CompareTag("Person") || other.CompareTag("Helmet") || other.CompareTag("Shield")) {
        // Raised before the blast, so another contact arriving before the object is gone returns
        // at the top instead of exploding it twice.
        _isAttack = true;
        Explode();
        HapticManager::Instance().Heavy();
        WeaponManager::Instance().CreateFireballExplosion(GetObject()->Position(), true);
        GetScene().Destroy(GetObject());
    } else if (other.CompareTag("Floor")) {
        if (_mineRigidbody2D) {
            // Mirrors the vertical speed with no loss: {300, -500} leaves the ground as {300,
            // 500}.
            const eng::Vec2 v = Velocity();
            _mineRigidbody2D->SetVelocity({v.x, -v.y});
        }
        HapticManager::Instance().Light();
    }
}

void WeaponGrenade::Explode() {
    const eng::Vec3 pos = GetObject()->Position();
    const float force = Velocity().Length() * 100;
    std::vector<RoleBase*> handled;
    Blast(kBlastRadius, [&](eng::Collider2D& c) {
        if (c.CompareTag("Fireball")) {
            if (auto* fireball = c.GetObject()->GetComponentInParent<WeaponFireBall>()) fireball->FireballBoomHit(false);
            return true;
        }
        RoleBase* body = BodyOf(c);
        // A body may have several colliders in range; the handled list keeps it to one hit per
        // blast.
        if (!body || body == Role() || std::find(handled.begin(), handled.end(), body) != handled.end()) return true;
        handled.push_back(body);
        return HitInBlast(*body, pos, force);
    });
}

bool WeaponGrenade::HitInBlast(RoleBase& body, eng::Vec3 pos, float force) {
    // Read before Hit, so the death steps run just for the blow that ends a life. A body already
    // dead can still be thrown by HitByFireBall below.
    const bool wasAlive = !body.IsDead;
    const bool killed = body.Hit(_damage, false, true, false, true);
    const eng::RigidBody2D* first = body.Part(0);
    PromptManager::Instance().CreateHpChange(first ? first->GetObject()->Position() : body.GetObject()->Position(),
                                             _damage, false, false);
    if (killed && wasAlive) {
        body.SetStatus(true);
        if (body.IsPlayer) {
            // The round is lost: nobody later in the blast is touched.
            if (GameControl::Instance) GameControl::Instance->Fail();
            return false;
        }
        EnemyManager::Instance().Dead(&body, true, true);
        PromptManager::Instance().CreatePuzzle(body.GetObject());
    }
    if (killed) body.HitByFireBall(pos, force);
    return true;
}
