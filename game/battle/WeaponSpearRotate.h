#pragma once
#include "game/battle/WeaponSpear.h"

// A spear that spins as it flies: axes and the like.
class WeaponSpearRotate : public WeaponSpear {
public:
    bool IsClockwise = false;
    float TimeCircle = 2;  // seconds per turn

    static void Describe(eng::Fields<WeaponSpearRotate>& f);

protected:
    void Orient() override;

private:
    eng::Vec3 _eulerAngle{};
    float _speed = -1;
};
