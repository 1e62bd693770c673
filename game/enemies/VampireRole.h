#pragma once
#include "game/enemies/RoleBase.h"

// The vampire's body: it drains the player from afar.
class VampireRole : public RoleBase {
public:
    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    static void Describe(eng::Fields<VampireRole>& f);
protected:
    void ReleaseWeapon() override;
};
