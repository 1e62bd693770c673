#pragma once
#include "game/enemies/RoleBase.h"

// The melee fighters' body: swordmen, shield bearers, the wolfman and the zombie.
class SwordmanRole : public RoleBase {
public:
    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    static void Describe(eng::Fields<SwordmanRole>& f);
};
