#pragma once
#include "game/enemies/CasterControl.h"

// A thrower that comes on from off screen (walking, rising or floating down) to the place the
// wave manager gave it at 360 units a second, and only then starts its throws.
class CasterEntranceControl : public CasterControl {
public:
    void HitAction() override;
    // The arrival: the animation's event, or the arrival itself when no animation marks it.
    virtual void MoveEndHandler() = 0;
    void HitDelayCanMove();

    bool IsStopMove() const { return _isStopMove; }
    bool IsCanAttack() const { return _isCanAttack; }

    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // Where the entrance begins, given the place it ends at.
    virtual eng::Vec3 EntranceStart(eng::Vec3 placed) const = 0;
    // A hit while coming on holds it still for 0.3 s (the walk only).
    virtual bool IsHitPausesMove() const { return false; }
    // The trigger the arrival fires.
    virtual const char* ArriveTrigger() const { return "moveend"; }
    virtual void OnEntranceBegin() {}
    // After arriving: 0.05 s, then attacks are allowed and the first throw comes a frame later.
    void StartUpAfterArrival();

    eng::Vec3 _curPos{};
    eng::Vec3 _startPos{};
    eng::Vec3 _finalPos{};
    float _moveTime = 0;
    float _totalTime = 0;
    bool _isStopMove = false;
    bool _isCanAttack = false;
    bool _isHitStop = false;

private:
    void Arrive();
    void DelayCanAttack();
};
