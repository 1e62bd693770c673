#pragma once
#include "game/enemies/WeaponFireBall.h"

// An ice ball: a fireball that bites for little but slows what it does not kill.
class WeaponIceBall : public WeaponFireBall {
public:
    WeaponIceBall() { _damage = 10; }

    static void Describe(eng::Fields<WeaponIceBall>& f);

protected:
    void CreateExplosion(bool isScale) override;
    void HitRole(RoleBase* role) override;
    void HitBoomRole(RoleBase* role, bool isPlayer, eng::Vec3 pos, float force) override;
};
