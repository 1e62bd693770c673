#pragma once
#include <vector>

#include "game/enemies/ProjectileBase.h"

// A grenade: spins as it flies, bounces off the ground and blows up on a body, a helmet or a
// shield, hurting everyone near.
class WeaponGrenade : public ProjectileBase {
public:
    eng::Ref<eng::Object> TrailObj;

    WeaponGrenade() { _damage = 75; }

    void Init(float force, bool isPlayer, RoleBase* role);

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<WeaponGrenade>& f);

private:
    void Explode();
    // False when the blast must stop there.
    bool HitInBlast(RoleBase& body, eng::Vec3 pos, float force);
    void ShowChildren();
    void ShowTrailLater();

    std::vector<eng::Ref<eng::Object>> _triggerOnceWeaponList;
    float _timeCircle = 0.2f;  // seconds per spin
    eng::Vec3 _eulerAngle{};
    float _speed = -1;
};
