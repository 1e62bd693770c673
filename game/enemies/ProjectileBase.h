#pragma once
#include <functional>
#include <vector>

#include "game/battle/WeaponBase.h"

namespace eng {
class Collider2D;
class RigidBody2D;
}  // namespace eng

// What the enemies' projectiles share: launched weightless by one push, falling from their
// second physics step on, and the rules every one of them applies when it touches something.
class ProjectileBase : public WeaponBase {
public:
    bool IsAttack() const override { return _isAttack; }
    bool IsPlayer() const { return _isPlayer; }
    eng::RigidBody2D* Body() const { return _mineRigidbody2D.Get(); }

    // Every collider within `radius`, in the world's order: enemy projectiles are blown back
    // against this one's flight; `each` sees the rest and returns false to end the blast.
    void Blast(float radius, const std::function<bool(eng::Collider2D&)>& each);

    // Pushes a struck part along `velocity` with a force of velocity x factor, but never
    // faster than the blow itself: a part flung off the screen in a frame is no fall to watch.
    static void PushPart(eng::RigidBody2D* part, eng::Vec2 velocity, float factor);

    // A worn helmet or shield takes a blow along `velocity`; it knows whether the blow knocks it off.
    static void KnockOff(eng::Collider2D& piece, eng::Vec2 velocity);

    void Awake() override;

protected:
    // Stores the thrower and pushes once along `direction` (world units).
    void Launch(float force, bool isPlayer, RoleBase* role, eng::Vec3 direction);
    // Gravity returns once the projectile moves; `_time` notes when.
    void RestoreGravity();
    eng::Vec2 Velocity() const;
    void SetColliderOn(bool on);

    // The owner heals fully from an apple, which goes; false (and nothing happens) without one.
    bool EatApple(eng::Collider2D& apple);
    // A player's projectile turns an enemy's back once: it loses its owner and can then hit
    // anyone, its thrower included. False when the rule does not apply.
    bool Deflect(eng::Collider2D& other, std::vector<eng::Ref<eng::Object>>& met);
    // The body a collider belongs to: the nearest one up its parents.
    static RoleBase* BodyOf(eng::Collider2D& other);
    static bool EnemiesBeaten();
    // A kill: a live body goes limp, then the death is recorded, or the round is lost when an
    // enemy's projectile felled the player.
    void RecordKill(RoleBase& body, bool wasAlive, bool deadForPlayer);

    eng::Ref<eng::RigidBody2D> _mineRigidbody2D;
    float _defaultGS = 1;
    bool _isPlayer = false;
    bool _isAttack = false;
    float _time = -1;
};
