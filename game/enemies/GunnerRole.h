#pragma once
#include "game/enemies/RoleBase.h"

// The gunner's and the marksman's body: the upper body turns freely.
class GunnerRole : public RoleBase {
public:
    eng::Ref<eng::Object> UpperTrans;
    eng::Ref<eng::Object> GunTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;
    // The held weapon points offsetVal degrees from straight down.
    void OffsetWeaponTrans(float offsetVal);

    static void Describe(eng::Fields<GunnerRole>& f);
protected:
    void ReleaseWeapon() override;
};
