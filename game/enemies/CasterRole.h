#pragma once
#include "game/enemies/RoleBase.h"

// The spear throwers' body, and the player's. The upper body turns within the angle limits.
class CasterRole : public RoleBase {
public:
    eng::Ref<eng::Object> UpperTrans;
    int WeaponId = 1;

    void SetUpperBodyAngle(float angle) override;
    void Attack(bool isPlayer, float force) override;

    // Tag 1 for throwing weapons held high, any other for those held low; marks the player.
    void SetMinMaxEulerAngle(int tag);
    void DelayHideWeapon();
    void ShowWeapon();
    // The throw animation's moment of release: the player's spear leaves from where the
    // weapon was when Attack was called.
    void DelayAttack();

    // Where the player's spear leaves from: the held weapon's pose when Attack was called.
    eng::Object* LaunchReference() const { return _trans.Get(); }
    float RememberedForce() const { return _force; }

    void Awake() override;
    static void Describe(eng::Fields<CasterRole>& f);

private:
    bool _isPlayer = false;
    float _force = 0;
    eng::Ref<eng::Object> _trans;
    eng::Ref<eng::Object> _trans2;
};
