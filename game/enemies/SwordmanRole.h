#pragma once
#include "game/enemies/RoleBase.h"

class SwordmanAttack;

// The melee fighters' body: swordmen, shield bearers, the wolfman, the zombie and the gold
// runner. It aims and throws nothing; its strike animation arms the blade.
class SwordmanRole : public RoleBase {
public:
    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    // The strike animation's event: the blade becomes dangerous for one blow.
    void StartAttack();
    SwordmanAttack* Sword() const { return _swordmanAttack.Get(); }

    void Awake() override;
    static void Describe(eng::Fields<SwordmanRole>& f);

private:
    eng::Ref<SwordmanAttack> _swordmanAttack;
};
