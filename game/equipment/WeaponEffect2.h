#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 2: a struck enemy is poisoned, 10 a second for 5 s.
class WeaponEffect2 : public WeaponEffectBase {
public:
    const eng::Template* HitEffectPrefabObj = nullptr;  // the poison, carrying WeaponEffect2Poison

    void HitEnemy(eng::Collider2D& other, RoleBase* roleBase) override;

    static void Describe(eng::Fields<WeaponEffect2>& f);
};
