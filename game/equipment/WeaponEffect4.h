#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 4: a strike sends a second spear on from the hit, which may carry the effect again.
class WeaponEffect4 : public WeaponEffectBase {
public:
    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;
    void HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) override;

    static void Describe(eng::Fields<WeaponEffect4>& f) { f.Inherit<WeaponEffectBase>(); }

private:
    void FlyOn(RoleBase* thrower);
};
