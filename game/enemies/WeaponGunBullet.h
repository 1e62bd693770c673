#pragma once
#include "game/enemies/WeaponArrow.h"

// A gun bullet, and the marksman's arrow: the arrow's rules, but it flies straight, deals 20,
// and is spent on whatever it hits.
class WeaponGunBullet : public WeaponArrow {
public:
    WeaponGunBullet() { _damage = 20; }

    static void Describe(eng::Fields<WeaponGunBullet>& f);

protected:
    bool FallsUnderGravity() const override { return false; }
    void HitHelmet(eng::Collider2D& other, eng::Vec2 velocity) override;
    void Hold(eng::Collider2D& other, eng::Vec2 velocity) override;
};
