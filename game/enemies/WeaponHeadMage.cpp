/*
 * Runs a thrown head whose fate is tied to its thrower. Striking a body or a piece bursts the head
 * and lets the thrower attack again, while a weapon or fireball meeting it, or a blast nearby,
 * sets off its own area blast and makes the thrower pay through KillOwner. The _isAttack and
 * _isBoom flags keep a spent head from acting on later contacts.
 */
#include "game/enemies/WeaponHeadMage.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/HeadMageControl.h"
#include "game/enemies/RoleBase.h"
#include "game/screens/StartView.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponHeadMage)

void WeaponHeadMage::Describe(eng::Fields<WeaponHeadMage>& f) { f.Inherit<WeaponFireBall>(); }

void WeaponHeadMage::Init(float force, bool isPlayer, RoleBase* role) { Launch(force, isPlayer, role, {-1, 0, 0}); }

void WeaponHeadMage::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isAttack || _isBoom) return;
    // The thrower is released here already, so its next attack may begin while this head is still
    // in the air.
    if (other.CompareTag("ProtectiveCover")) {
        CreateExplosion(false);
        HapticManager::Instance().Medium();
        OwnerNextAttack();
        return;  // it flies on
    }
    if (other.CompareTag("Weapon") || other.CompareTag("WeaponEnemy") || other.CompareTag("Fireball")) {
        // The "Weapon" tag alone earns the player credit; the flag travels through the blast to
        // KillOwner, which pays gold and raises the counts by it.
        const bool isPlayer = other.CompareTag("Weapon");
        auto* weapon = other.GetObject()->GetComponentInParent<WeaponBase>();
        // Taken before the projectile is destroyed. With no WeaponBase found it is 0, and the
        // least damage of 100 applies below.
        const int struck = weapon ? weapon->Damage() : 0;
        GetScene().Destroy(weapon ? weapon->GetObject() : other.GetObject());
        HitWeaponBoom(isPlayer);
        HapticManager::Instance().Heavy();
        if (GameManager::Instance) GameManager::Instance->CameraShake();
        // Four times the projectile's damage, but at least 100: a bullet of 20 gives max(80, 100)
        // = 100, a grenade of 75 gives 300.
        KillOwner(std::max(4 * struck, 100), isPlayer, 3);
        CreateExplosion(true);
        GetScene().Destroy(GetObject());
        return;
    }
    RoleBase* body = BodyOf(other);
    if (!body || body == Role()) return;
    if (other.CompareTag("Apple")) {
        EatApple(other);
        return;
    }
    if (other.CompareTag("FlickerArea")) return;
    if (other.CompareTag("Person")) {
        // Once the enemies are beaten the head passes the player by, without bursting.
        if (EnemiesBeaten() && body->IsPlayer) return;
        _isAttack = true;
        HitRole(body);
        HapticManager::Instance().Medium();
    } else {
        StrikePiece(other, *body);
    }
    OwnerNextAttack();
    Burst();
}

void WeaponHeadMage::FireballBoomHit(bool isPlayer) {
    // A head whose blast has gone off ignores the call, which ends a chain between neighbours that
    // would otherwise set each other off in turn.
    if (_isBoom) return;
    HitWeaponBoom(isPlayer);
    CreateExplosion(true);
    GetScene().Destroy(GetObject());
    KillOwner(2 * 100, isPlayer, 1);
}

void WeaponHeadMage::OwnerNextAttack() {
    if (RoleBase* owner = Role())
        if (auto* control = owner->GetComponent<HeadMageControl>()) control->StartNextAttack();
}

// The result of Hit is not consulted: the thrower dies whatever hit points it has left, and the
// damage is what the number shows. A thrower already dead returns early, so its gold and count are
// not given twice. Gold type 3 counts as a head shot, the others as a plain defeat.
void WeaponHeadMage::KillOwner(int damage, bool isPlayer, int goldType) {
    RoleBase* owner = Role();
    if (!owner || owner->IsDead) return;
    owner->Hit(damage, false, true, false, true);
    ShowDamage(*owner, damage, true);
    if (isPlayer) {
        auto& data = DataManager::Instance();
        data.HitDeadAddGold(goldType, 1);
        if (goldType == 3) {
            data.AddEnemyCountEnemyCountHeatshot();
            if (StartView::Instance) StartView::Instance->ShowHeadShot();
            if (PlayerMgr::Instance().PlayerContrl) PlayerMgr::Instance().PlayerContrl->MakeHeadShot();
        } else {
            data.AddEnemyCountDefeat();
        }
    }
    owner->SetStatus(true);
    EnemyManager::Instance().Dead(owner, true, true);
}
