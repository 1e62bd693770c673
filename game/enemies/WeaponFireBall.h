#pragma once
#include <vector>

#include "game/enemies/ProjectileBase.h"

// A mage's fireball: bursts on what it touches, and a projectile meeting it sets off a blast
// that chains through neighbouring fireballs and thrown heads.
class WeaponFireBall : public ProjectileBase {
public:
    WeaponFireBall() { _damage = 100; }

    void Init(float force, bool isPlayer, RoleBase* role);
    // A blast nearby set this one off.
    virtual void FireballBoomHit(bool isPlayer);

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<WeaponFireBall>& f);

protected:
    // In slot order.
    virtual void OnAwake() {}
    virtual void CreateExplosion(bool isScale);
    virtual void HitRole(RoleBase* role);
    virtual void HitBoomRole(RoleBase* role, bool isPlayer, eng::Vec3 pos, float force);

    // Every collider within 150: enemy projectiles are blown back, fireballs and heads go off,
    // bodies (never the player's) take the blast.
    void HitWeaponBoom(bool isPlayer);
    // Helmets and shields are knocked away, the floor shows the hit.
    void StrikePiece(eng::Collider2D& other, RoleBase& body);
    // A small explosion, and the projectile is gone.
    void Burst();
    // The damage number at a body's first part.
    static void ShowDamage(RoleBase& body, int damage, bool isShowTag);
    float BlastForce() const;

    bool _isBoom = false;  // its blast has gone off: a chain never comes back to it
};
