#pragma once
#include "game/enemies/RoleBase.h"

class HeadMageControl;

// The head mage's body: it throws a head held aloft.
class HeadMageRole : public RoleBase {
public:
    eng::Ref<HeadMageControl> HeadMageContrl;
    eng::Ref<eng::Object> WeaponPosTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    // The throw animation's moment of release: the held head goes, a thrown one leaves.
    void DelayAttack();

    static void Describe(eng::Fields<HeadMageRole>& f);
protected:
    void ReleaseWeapon() override;
private:
    bool _isPlayer = false;
    float _force = 0;
};
