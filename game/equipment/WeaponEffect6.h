#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 6: a spear three times as large.
class WeaponEffect6 : public WeaponEffectBase {
public:
    void JudgeEffect() override;

    static void Describe(eng::Fields<WeaponEffect6>& f) { f.Inherit<WeaponEffectBase>(); }
};
