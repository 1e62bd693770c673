#pragma once
#include "game/enemies/RoleBase.h"

class TombMageControl;

// The tomb mage's body: it raises tombstones under its banner.
class TombMageRole : public RoleBase {
public:
    eng::Ref<TombMageControl> TombMageContrl;
    eng::Ref<eng::Object> FlagTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;
    void SetStatus(bool isDead) override;

    // The cast animation's moment: the behaviour raises its stone.
    void DelayAttack();

    static void Describe(eng::Fields<TombMageRole>& f);
protected:
    void ReleaseWeapon() override;
};
