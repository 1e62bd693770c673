/*
 * Start replaces the plain thrower's start: it puts the body at its entrance point, and Update
 * slides it to its place by elapsed time. Arrive leads to MoveEndHandler, directly or through an
 * animation. StartUpAfterArrival is there for derived classes to call, and DelayCanAttack then
 * does the work of DelayStart.
 */
#include "game/enemies/CasterEntranceControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"

namespace {

constexpr float kSpeed = 360;
constexpr float kHitPause = 0.3f;

}  // namespace

void CasterEntranceControl::Awake() {
    CasterControl::Awake();
    RegisterMessage("MoveEndHandler", [this] { MoveEndHandler(); });
    RegisterMessage("HitDelayCanMove", &CasterEntranceControl::HitDelayCanMove);
}

void CasterEntranceControl::Start() {
    TakeTarget();
    // The assigned place must be read before the body is moved to the entrance point.
    _finalPos = GetObject()->LocalPosition();
    _startPos = EntranceStart(_finalPos);
    _curPos = _startPos;
    GetObject()->SetLocalPosition(_startPos);
    _moveTime = static_cast<float>(Time().Time());
    // A way of 720 units takes 2 s.
    _totalTime = eng::Vec3::Distance(_startPos, _finalPos) / kSpeed;
    OnEntranceBegin();
}

void CasterEntranceControl::Update() {
    if (_isStopMove || _isHitStop || !_role || _role->IsDead) return;
    // With no distance to cover, t is 1 and the body arrives at once, without a division by zero.
    const float t = _totalTime > 0 ? (static_cast<float>(Time().Time()) - _moveTime) / _totalTime : 1;
    _curPos = _startPos + (_finalPos - _startPos) * std::clamp(t, 0.0f, 1.0f);
    GetObject()->SetLocalPosition(_curPos);
    if (t >= 1) Arrive();
}

void CasterEntranceControl::Arrive() {
    _isStopMove = true;
    eng::Animator* anim = Anim();
    if (anim && anim->HasParameter(ArriveTrigger())) {
        anim->SetTrigger(ArriveTrigger());
        return;  // the arrival animation's event goes on from here
    }
    MoveEndHandler();
}

void CasterEntranceControl::HitDelayCanMove() {
    _isHitStop = false;
    // Position follows from elapsed time, so the start time moves by the length of the pause;
    // otherwise the body would leap ahead.
    _moveTime += kHitPause;  // resume where it stopped
}

void CasterEntranceControl::StartUpAfterArrival() {
    // Clears a hit trigger still pending, so it cannot play after the arrival.
    if (eng::Animator* anim = Anim(); anim && anim->HasParameter("hit")) anim->ResetTrigger("hit");
    InvokeFunction([this] { DelayCanAttack(); }, 0.05f);
}

void CasterEntranceControl::DelayCanAttack() {
    _isCanAttack = true;
    if (!_role || _role->IsDead || !_target || _isStunned || _isPlaySuccessAction) return;
    _zeroAngle = LevelAngle();
    _role->SetUpperBodyAngle(0);
    _hitRate = DataManager::Instance().GetHitRate(EnemyType::Caster);
    _isReady = true;
    if (!_isStartShoot) {
        _isFirstShotAtOnce = true;
        StartShooting();
    }
}

void CasterEntranceControl::HitAction() {
    RoleControlBase::HitAction();
    // A second hit during the pause is not scheduled again: two calls would shift the start time
    // by 0.6 s for a shorter stop and set the body back.
    if (IsHitPausesMove() && !_isStopMove && !_isHitStop) {
        _isHitStop = true;
        Invoke("HitDelayCanMove", kHitPause);
    }
    if (_isCanAttack) {
        StopAllRoutines();
        if (!_isStunned) StartShooting();
    }
}
