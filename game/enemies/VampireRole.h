#pragma once
#include "game/enemies/RoleBase.h"

class VampireControl;

// The vampire's body: it drains the player from afar.
class VampireRole : public RoleBase {
public:
    eng::Ref<VampireControl> VampireContrl;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    // The cast animation's moment: the drain begins.
    void DelayAttack();

    static void Describe(eng::Fields<VampireRole>& f);
protected:
    void ReleaseWeapon() override;
};
