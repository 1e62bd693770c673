#pragma once
#include <vector>

#include "engine/physics/RaycastHit2D.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Signal.h"
#include "engine/time/Routine.h"
#include "game/enemies/RoleControlBase.h"

class GunnerRole;

// The gunner's and the marksman's will: it sweeps the gun slowly toward the player behind a
// visible aiming beam, holds, and fires straight along it, but only through a clear line of
// fire. Shots meant to hit never follow each other.
//
// Angles are the beam's direction measured from world up (90 is level to the left, larger is
// lower); the upper body is turned to match.
class GunnerControl : public RoleControlBase {
public:
    // The beam's object, at the muzzle; every line renderer on it draws the beam.
    eng::Ref<eng::Object> AimLine;

    void HitAction() override;
    void HelmetFlyAction() override;
    void RoleDeadAction() override;
    void GameFailAction() override;

    void DelayStart();

    float HitAngle() const { return _hitAngle; }
    float HitMaxAngle() const { return _hitMaxAngle; }
    float HitMinAngle() const { return _hitMinAngle; }
    bool IsHit() const { return _isHit; }
    float Power() const { return _power; }
    float HitRate() const { return _hitRate; }
    bool IsBeamShown() const;
    // Where the gun points now.
    float BeamAngle() const;
    // After every shot the cycle reaches: whether it was meant to hit, and whether it left the
    // gun (not when something stood in the line of fire).
    eng::Signal<bool, bool> ShotTaken;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    static void Describe(eng::Fields<GunnerControl>& f);

private:
    // The first beam angle from the direct one stepping by `offset` whose beam clears the player's
    // silhouette, or the angle that left (90, 180) on the way.
    float GetNoHitAngle(int offset);
    bool IsHasShelter();

    eng::Routine Shooting();
    // Meant to hit or not, the force, and the angle the sweep stops at.
    bool FindAngleAndPower(float current, float& target);
    void LaunchWeapon();
    void StartShooting();

    // The first hit that is not part of this gunner, or -1.
    int GetRaycastHit2DIndex(const std::vector<eng::RaycastHit2D>& hits) const;
    std::vector<eng::RaycastHit2D> Cast(float angle, std::initializer_list<const char*> layers);
    eng::Vec2 Origin() const;
    void SetBeamAngle(float angle);
    // The direct angle to the target from where the muzzle stands when aimed along it.
    float DirectAngle();
    void ShowBeam(bool show);
    // The beam's far point; the spot shows where it lands on something.
    void SetBeamEnd(eng::Vec3 end, bool isLanded = false);

    eng::Ref<GunnerRole> _role;
    eng::Ref<eng::Object> _target;
    float _hitAngle = 0;
    float _hitMaxAngle = 0;
    float _hitMinAngle = 0;
    bool _isHit = false;
    float _power = 0;
    float _hitRate = 0;
    bool _isStartShoot = false;
    bool _isReady = false;  // DelayStart has run
    // Beam angle = _levelAngle + _turnSign x upper-body rotation, read off the rig.
    float _levelAngle = 90;
    float _turnSign = 1;
};
