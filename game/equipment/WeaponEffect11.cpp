/*
 * Gives a charged spear double damage and an explosion at its point when it strikes. The handlers
 * for living enemies, other targets and super bosses let the base class act first and then call
 * Explode. HitEnemyDead skips the base and throws the body instead. Everything added here depends
 * on _isHasEffect.
 */
#include "game/equipment/WeaponEffect11.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(WeaponEffect11)

int WeaponEffect11::DamageChange(int damage) { return _isHasEffect ? damage * 2 : damage; }

void WeaponEffect11::HitEnemy(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    Explode();
}

void WeaponEffect11::HitOther(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    Explode();
}

void WeaponEffect11::HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    Explode();
}

void WeaponEffect11::HitEnemyDead(eng::Collider2D&, RoleBase* roleBase) {
    if (!_isHasEffect || !roleBase) return;
    WeaponSpear* spear = Spear();
    if (!spear) return;
    // The blast grows with the speed of the hit: a speed of 30 is passed on as 3000.
    roleBase->HitByFireBall(SpearPos(), spear->HitVelocity().Length() * 100);
    spear->StopDead();
}

void WeaponEffect11::Explode() {
    if (_isHasEffect) WeaponManager::Instance().CreateFireballExplosion(SpearPos(), false);
}
