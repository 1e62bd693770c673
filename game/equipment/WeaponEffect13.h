#pragma once
#include "game/equipment/WeaponEffectBase.h"

// Weapon 13: after a head shot the next throw is a beam: it crosses the field at once in a
// straight line and pierces everything on its way.
class WeaponEffect13 : public WeaponEffectBase {
public:
    const eng::Template* EffectPrefab = nullptr;  // the beam visual, "WeaponSpecial13"

    void JudgeEffect() override;

    static void Describe(eng::Fields<WeaponEffect13>& f);

private:
    void BecomeBeam();
};
