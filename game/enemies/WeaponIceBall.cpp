/*
 * Replaces the fireball's explosion and its two ways of hurting a body with icy ones that slow a
 * survivor. HitRole serves a direct hit and leaves a kill to RecordKill, while HitBoomRole serves
 * the blast and settles the kill itself.
 */
#include "game/enemies/WeaponIceBall.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/WeaponManager.h"
#include "game/core/DataManager.h"
#include "game/enemies/BuffSpeedDown.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(WeaponIceBall)

void WeaponIceBall::Describe(eng::Fields<WeaponIceBall>& f) { f.Inherit<WeaponFireBall>(); }

void WeaponIceBall::CreateExplosion(bool isScale) {
    WeaponManager::Instance().CreateIceballExplosion(GetObject()->Position(), isScale);
}

void WeaponIceBall::HitRole(RoleBase* role) {
    // Must be read before Hit, which may change IsDead; RecordKill needs to know whether this blow
    // ended the life.
    const bool wasAlive = !role->IsDead;
    const bool killed = role->Hit(_damage, false, true, false, true);
    ShowDamage(*role, _damage, false);
    if (killed)
        RecordKill(*role, wasAlive, false);
    else
        BuffSpeedDown::Apply(role->GetObject());  // a slow-down already on restarts
}

// The position and force go unused: an icy blast does not throw the body.
void WeaponIceBall::HitBoomRole(RoleBase* role, bool isPlayer, eng::Vec3, float) {
    const bool wasAlive = !role->IsDead;
    const bool killed = role->Hit(_damage, false, true, false, true);
    ShowDamage(*role, _damage, false);
    if (!killed) {
        BuffSpeedDown::Apply(role->GetObject());
        return;
    }
    // A body that was dead before the blast earns nothing and is not reported dead again.
    if (!wasAlive) return;
    if (isPlayer) {
        DataManager::Instance().HitDeadAddGold(1, 1);
        DataManager::Instance().AddEnemyCountDefeat();
    }
    role->SetStatus(true);
    EnemyManager::Instance().Dead(role, true, true);
}
