#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 8: the throw raises a protective cover around the player.
class WeaponEffect8 : public WeaponEffectBase {
public:
    void JudgeEffect() override;

    static void Describe(eng::Fields<WeaponEffect8>& f) { f.Inherit<WeaponEffectBase>(); }
};
