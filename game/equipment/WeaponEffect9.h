#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 9: the spear pierces every enemy in its path, striking each once.
class WeaponEffect9 : public WeaponEffectBase {
public:
    void JudgeEffect() override;

    static void Describe(eng::Fields<WeaponEffect9>& f) { f.Inherit<WeaponEffectBase>(); }
};
