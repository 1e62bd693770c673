/*
 * Lets the base settle the glow, then calls Recover on the thrower if the effect fired and the
 * spear has a thrower.
 */
#include "game/equipment/WeaponEffect3.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(WeaponEffect3)

void WeaponEffect3::HitEnemy(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    if (RoleBase* thrower = Thrower(); _isHasEffect && thrower) thrower->Recover(-1);
}

void WeaponEffect3::HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    // Here the strike's damage is known, so that figure goes to Recover in place of -1.
    if (RoleBase* thrower = Thrower(); _isHasEffect && thrower) thrower->Recover(damage);
}
