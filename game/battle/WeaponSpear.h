#pragma once
#include <vector>

#include "game/battle/WeaponBase.h"

namespace eng {
class Collider2D;
class RigidBody2D;
}  // namespace eng
class WeaponEffectBase;

// A thrown spear, the player's or an enemy's: flies facing its velocity, decides by the tag of
// what it touches what was hit, damages bodies by part, sticks, bounces or passes through.
class WeaponSpear : public WeaponBase {
public:
    eng::Ref<eng::Object> TrailObj;
    eng::Ref<eng::Object> BloodPosTrans;

    void Init(float force, bool isPlayer, RoleBase* role, int damage);

    bool IsAttack() const override { return _isAttack; }
    bool IsPlayer() const { return _isPlayer; }
    bool IsThrough() const { return _isThrough; }
    float DefaultGS() const { return _defaultGS; }
    void SetDefaultGS(float gs) { _defaultGS = gs; }
    // The velocity the spear carried into its latest contact.
    eng::Vec2 HitVelocity() const { return _hitVelocity; }
    // A weapon effect halts the spear where it struck: no part is carried off.
    void StopDead();

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

    static void Describe(eng::Fields<WeaponSpear>& f);

protected:
    // Turns the spear while it flies; the spinning kind overrides it.
    virtual void Orient();

    eng::Ref<eng::RigidBody2D> _mineRigidbody2D;
    bool _isPlayer = false;
    bool _isAttack = false;
    float _defaultGS = 1;
    bool _isMoving = false;  // gravity came back with the first move

private:
    enum class Ending { None, Killed, NotKilled };

    bool HitApple(eng::Collider2D& other);
    bool Deflect(eng::Collider2D& other);
    Ending HitPerson(eng::Collider2D& other, RoleBase& body);
    void HitHelmet(eng::Collider2D& other, RoleBase& body);
    Ending HitShield(eng::Collider2D& other, RoleBase& body);
    Ending HitFloor(eng::Collider2D& other, RoleBase& body, bool showEffect);
    void End(eng::Collider2D& other, RoleBase& body, bool killed, int pushMultiplier);
    void CarryOff(eng::Collider2D& other, RoleBase& body);

    void Stick();
    void BounceOff();
    void DelayMove();
    eng::Routine PauseOneFrame();
    void ShowTrail(bool show);
    void ShowTrailLater() { ShowTrail(true); }
    void SetColliderOn(bool on);
    bool HasHit(const RoleBase& body) const;
    eng::Vec3 BloodPos() const;

    WeaponEffectBase* _effectBase = nullptr;
    std::vector<eng::Ref<RoleBase>> _attackOnceRoleList;
    std::vector<eng::Ref<eng::Object>> _triggerOnceWeaponList;
    bool _isThrough = false;
    eng::Vec2 _hitVelocity{};
};
