#pragma once
#include "game/enemies/RoleBase.h"

// The bubble mage's body: the staff turns to aim; the bubble starts at its tip.
class BubbleMageRole : public RoleBase {
public:
    eng::Ref<eng::Object> FazhangTrans;
    eng::Ref<eng::Object> WeaponCreateTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;
    void SetStatus(bool isDead) override;

    static void Describe(eng::Fields<BubbleMageRole>& f);
protected:
    void ReleaseWeapon() override;
};
