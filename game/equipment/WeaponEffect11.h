#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 11: double damage, an explosion where it strikes, and a kill blasts the body apart.
class WeaponEffect11 : public WeaponEffectBase {
public:
    int DamageChange(int damage) override;
    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitEnemyDead(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitOther(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) override;

    static void Describe(eng::Fields<WeaponEffect11>& f) { f.Inherit<WeaponEffectBase>(); }

private:
    void Explode();
};
