#pragma once
#include "game/enemies/WeaponFireBall.h"

// The head a head mage throws: it bursts like a fireball, and a projectile that meets it in
// flight kills the mage who threw it.
class WeaponHeadMage : public WeaponFireBall {
public:
    void Init(float force, bool isPlayer, RoleBase* role);
    void FireballBoomHit(bool isPlayer) override;

    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<WeaponHeadMage>& f);

private:
    // The thrower may throw again.
    void OwnerNextAttack();
    // The thrower pays for its head: damage shown as a head shot, then death.
    void KillOwner(int damage, bool isPlayer, int goldType);
};
