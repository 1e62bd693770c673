#pragma once
#include "game/enemies/RoleBase.h"

class BubbleMageControl;

// The bubble mage's body: the staff turns to aim; the bubble starts at its tip.
class BubbleMageRole : public RoleBase {
public:
    eng::Ref<BubbleMageControl> BubbleMageContrl;
    eng::Ref<eng::Object> FazhangTrans;
    eng::Ref<eng::Object> WeaponCreateTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;
    void SetStatus(bool isDead) override;

    // The cast animation's moment of release: a bubble leaves the staff for the chosen ally.
    void DelayAttack();

    static void Describe(eng::Fields<BubbleMageRole>& f);
protected:
    void ReleaseWeapon() override;
};
