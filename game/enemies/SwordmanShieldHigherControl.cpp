/*
 * Runs the ledge guard through three stages: guarding, falling and walking in. OnUpdate picks the
 * stage from _isInFallDown and _status; StatusChangeFallDown starts the fall, and FallDown hands
 * over to the inherited walk on landing. The status chosen before or during the fall decides the
 * pace afterwards.
 */
#include "game/enemies/SwordmanShieldHigherControl.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "game/enemies/SwordmanRole.h"

ENG_COMPONENT(SwordmanShieldHigherControl)

void SwordmanShieldHigherControl::Describe(eng::Fields<SwordmanShieldHigherControl>& f) {
    f.Inherit<SwordmanShieldControl>().Message("DelayFallDown", &SwordmanShieldHigherControl::DelayFallDown);
}

void SwordmanShieldHigherControl::Awake() {
    SwordmanShieldControl::Awake();
    RegisterMessage("DelayFallDown", &SwordmanShieldHigherControl::DelayFallDown);
}

void SwordmanShieldHigherControl::SetRole(RoleBase* role) {
    _roleProtected = role;
    _isRoleSet = role != nullptr;
}

bool SwordmanShieldHigherControl::IsOutOfPlay() const { return !_role || _role->IsDead || _isEnd; }

void SwordmanShieldHigherControl::OnStart() {
    StartMove();
    TakeUpShield();
    // Undoes the walk that StartMove has just begun; its other settings are kept.
    _isStopMove = true;
    SetPose(Stand);
    _recordStartPosX = GetObject()->LocalPosition().x;
    _status = Guarding;
    // With nobody to guard, the watch runs from the first frame.
    _startTime = static_cast<float>(Time().Time());
}

void SwordmanShieldHigherControl::OnUpdate() {
    if (_isInFallDown) {
        if (!IsOutOfPlay()) FallDown();
        return;
    }
    if (_status != Guarding) DoMove();
    else if (!IsOutOfPlay()) Guard();
}

void SwordmanShieldHigherControl::Guard() {
    const float now = static_cast<float>(Time().Time());
    if (!_isRoleDeadOrNull && _roleProtected && !_roleProtected->IsDead) return;
    if (!_isRoleDeadOrNull) {
        _isRoleDeadOrNull = true;
        // A shooter lost at 20 s starts the drop at 30 s. If none was ever set, the 10 s run from
        // OnStart.
        if (_isRoleSet) _startTime = now;  // never set: counted from the first frame
    }
    if (now - _startTime >= kGuardAfterDeath) StatusChangeFallDown(WithShield);
}

void SwordmanShieldHigherControl::FallDown() {
    const float t = (static_cast<float>(Time().Time()) - _fallDownTime) / kFallDownSeconds;
    // Falls evenly by the clock: from 200 to -100, half the time gives 50. The clamp makes the
    // last frame land exactly on _posY.
    const float y = _fallDownStartPosY + (_posY - _fallDownStartPosY) * std::clamp(t, 0.0f, 1.0f);
    GetObject()->SetLocalPosition({_fallDownPos.x, y, _fallDownPos.z});
    if (t < 1) return;
    _isInFallDown = false;
    StartMove();
    // Must follow StartMove, which sets full speed.
    if (_status == WithShield) _moveSpeed = _MoveSpeedDefaultSlow;
    SetAnimInteger("status", _status);
}

void SwordmanShieldHigherControl::ShieldFallDown() {
    if (IsOutOfPlay()) return;
    // In mid-fall only the status changes, so the landing picks the full pace. After landing the
    // inherited reaction speeds up the walk, and on the ledge the drop waits 0.5 s.
    if (_isInFallDown) _status = WithoutShield;
    else if (_status != Guarding) SwordmanShieldControl::ShieldFallDown();
    else Invoke("DelayFallDown", kDelayFallDown);
}

void SwordmanShieldHigherControl::DelayFallDown() { StatusChangeFallDown(WithoutShield); }

void SwordmanShieldHigherControl::StatusChangeFallDown(int status) {
    if (IsOutOfPlay()) return;
    // Stored before the test below: if the guard's time runs out during the 0.5 s delay, the late
    // call still marks the shield as lost without restarting the fall.
    _status = status;
    if (_isInFallDown) return;
    _isInFallDown = true;
    _fallDownTime = static_cast<float>(Time().Time());
    _fallDownPos = GetObject()->LocalPosition();
    _fallDownStartPosY = _fallDownPos.y;
    SetPose(Fall);
    // The ledge stays where it is.
    if (_role && _role->FloorObj) _role->FloorObj->SetParent(GetObject()->Parent(), true);
}

void SwordmanShieldHigherControl::GameFailAction() {
    _isStopMove = true;
    RoleControlBase::GameFailAction();
    // Also freezes a fall in progress and makes later shield reports count for nothing.
    _isEnd = true;
}
