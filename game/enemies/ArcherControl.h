#pragma once
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "game/enemies/RangedAim.h"
#include "game/enemies/RoleControlBase.h"

class ArcherRole;

// The bowman's will: after a pause it picks an angle (above level to hit, below to miss), solves
// the force that carries the arrow to the player's head, draws the string over 0.3 s, holds
// 0.3 s and looses. A hit breaks off the draw until the hit animation ends.
class ArcherControl : public RoleControlBase {
public:
    void HitAction() override;
    void RoleDeadAction() override;
    void GameFailAction() override;

    void DelayStart();
    // The hit animation's closing event.
    virtual void HitAnimEnd();

    // For tests and dumps: the force and angle of the shot being drawn.
    float Power() const { return _power; }
    float Angle() const { return _angle; }
    float HitRate() const { return _hitRate; }

    void Awake() override;
    void Start() override;
    static void Describe(eng::Fields<ArcherControl>& f);

protected:
    void OnStunEnd() override;
    // The range the angle is drawn from, and the part of it a hit or a miss draws from.
    virtual RangedAim::Range Limits() const;
    virtual RangedAim::Range ShotRange(RangedAim::Range limits, bool isHit) const;
    // A single shot ends once the arrow is away, without the pause before the next.
    virtual bool IsOneShot() const { return false; }

    void StartShooting();
    eng::Routine Shooting();
    // Picks angle and force, draws, holds and looses; _isShotDone tells whether it got there.
    eng::Routine AimAndRelease();
    // Picks the angle and the force; false when there is nothing to shoot at.
    bool FindAngleAndPower();
    // The draw at fraction t of its 0.3 s.
    void DrawPose(float t);
    void RestPose();
    eng::Vec3 ArrowDirection() const;

    eng::Ref<eng::Object> _target;
    float _power = 0;
    float _angle = 0;
    float _startTime = 0;
    float _previousAngle = 0;
    eng::Ref<ArcherRole> _role;
    float _zeroAngle = 0;
    eng::Vec3 _defaultArmPos{};
    eng::Vec3 _defaultArmPos2{};
    eng::Vec3 _armStartPos{};
    eng::Vec3 _armStartPos2{};
    eng::Vec3 _finalArmPos{};
    eng::Vec3 _defaultBowlinePos{};
    eng::Vec3 _finalBowlinePos{};
    float _hitRate = 0;
    bool _isHitBeforeFirstShoot = false;
    bool _isHitAnimPlaying = false;
    bool _isShotDone = false;
    bool _isReady = false;  // DelayStart has run: the hit chance and the ready pose are set
};
