#pragma once
#include "game/enemies/RoleBase.h"

// The head mage's body: it throws a head held aloft.
class HeadMageRole : public RoleBase {
public:
    eng::Ref<eng::Object> WeaponPosTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    static void Describe(eng::Fields<HeadMageRole>& f);
protected:
    void ReleaseWeapon() override;
private:
    bool _isPlayer = false;
    float _force = 0;
};
