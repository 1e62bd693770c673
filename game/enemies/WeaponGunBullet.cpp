/*
 * Turns the arrow's helmet hit into a ricochet and its holding step into removal, so the bullet
 * does not stay in what it strikes. The other hit rules come from WeaponArrow.
 */
#include "game/enemies/WeaponGunBullet.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/bosses/EffectManager.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponGunBullet)

void WeaponGunBullet::Describe(eng::Fields<WeaponGunBullet>& f) { f.Inherit<WeaponArrow>(); }

void WeaponGunBullet::HitHelmet(eng::Collider2D& other, eng::Vec2 velocity) {
    ShowTrail(false);
    // Switched off before the bounce, so the falling bullet strikes nothing more.
    SetColliderOn(false);
    if (_mineRigidbody2D) {
        // A ricochet: it drops like a stone.
        _mineRigidbody2D->SetGravityScale(100);
        // The old speed is cleared so that the push alone sets the new course: a velocity of {300,
        // 0} gives a force of {-3000, 0}.
        _mineRigidbody2D->SetVelocity({});
        _mineRigidbody2D->AddForce(velocity * -10.0f);
    }
    KnockOff(other, velocity);
    EffectManager::Instance().CreateHitSpark(GetObject()->Position());
    HapticManager::Instance().Heavy();
}

void WeaponGunBullet::Hold(eng::Collider2D&, eng::Vec2) { GetScene().Destroy(GetObject()); }
