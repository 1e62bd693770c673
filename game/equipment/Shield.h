#pragma once
#include "game/equipment/EquipmentBase.h"

// A worn shield: it holds while it has hits left; the last one knocks it off its arm, and the
// owner's callback hears of it.
class Shield : public EquipmentBase {
public:
    void HitFly(eng::Vec2 direct) override;
    static void Describe(eng::Fields<Shield>& f);
};
