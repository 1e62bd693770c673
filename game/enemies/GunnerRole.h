#pragma once
#include "game/enemies/RoleBase.h"

// The gunner's and the marksman's body: the upper body turns freely.
class GunnerRole : public RoleBase {
public:
    eng::Ref<eng::Object> UpperTrans;
    eng::Ref<eng::Object> GunTrans;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;
    // Turns the muzzle offsetVal degrees off the barrel; 0 puts it back along it.
    void OffsetWeaponTrans(float offsetVal);

    void Awake() override;

    static void Describe(eng::Fields<GunnerRole>& f);
protected:
    void ReleaseWeapon() override;

private:
    float _weaponAngle = 0;  // the muzzle's authored turn, along the barrel
};
