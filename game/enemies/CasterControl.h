#pragma once
#include "engine/scene/Fields.h"
#include "engine/time/Routine.h"
#include "game/enemies/RangedAim.h"
#include "game/enemies/RoleControlBase.h"

// The spear thrower's will (also the grenadier's and the headless one's): after a pause it picks
// an angle, solves the force that carries the throw to the player's head, swings the upper body
// there over 0.3 s, holds 0.3 s and throws. A hit starts the pause over.
class CasterControl : public RoleControlBase {
public:
    void HitAction() override;
    void GameFailAction() override;

    void DelayStart();

    float Power() const { return _power; }
    float Angle() const { return _angle; }
    float ZeroAngle() const { return _zeroAngle; }
    float HitRate() const { return _hitRate; }

    void Awake() override;
    void Start() override;
    static void Describe(eng::Fields<CasterControl>& f);

protected:
    void StartShooting();
    // The target, the throw's gravity and the chosen angle's start pose, as on the first frame.
    void TakeTarget();
    // The upper-body angle at which the held weapon points level.
    float LevelAngle();

    bool _isFirstShotAtOnce = false;  // the next cycle skips its pause

private:
    eng::Routine Shooting();
    bool FindAngleAndPower();
    // The elevation of the held weapon's throw toward the target.
    float Elevation() const;

protected:

    eng::Ref<eng::Object> _target;
    float _power = 0;
    float _angle = 0;
    float _startTime = 0;
    float _previousAngle = 0;
    eng::Ref<RoleBase> _role;
    float _zeroAngle = 0;
    float _hitRate = 0;
    float _useGravityScale = 1;
    bool _isStartShoot = false;
    bool _isReady = false;  // DelayStart has run
};
