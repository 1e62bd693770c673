/*
 * Moves a mounted archer back and forth between his starting place and the front, with one shot at
 * each front stop. Update drives the ride from a start time and a leg duration, and the arrival
 * methods turn the horse and begin the next leg. Once the horse is dead the riding ends for good
 * and he shoots in the repeating cycle of ArcherControl instead.
 */
#include "game/enemies/BowRiderControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/ArcherRole.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(BowRiderControl)

namespace {

constexpr float kHitPause = 0.3f;

}  // namespace

void BowRiderControl::Describe(eng::Fields<BowRiderControl>& f) {
    f.Inherit<ArcherControl>()
        .Field("HorseTrans", &BowRiderControl::HorseTrans)
        .Message("HitDelayCanMove", &BowRiderControl::HitDelayCanMove)
        .Message("ArriveDelayCanMove", &BowRiderControl::ArriveDelayCanMove);
}

void BowRiderControl::Awake() {
    ArcherControl::Awake();
    RegisterMessage("HitDelayCanMove", &BowRiderControl::HitDelayCanMove);
    RegisterMessage("ArriveDelayCanMove", &BowRiderControl::ArriveDelayCanMove);
    // The turned horse is placed relative to this point, so repeated turns do not add up.
    if (HorseTrans) _horseHomePos = HorseTrans->LocalPosition();
}

void BowRiderControl::Start() {
    _target = PlayerTarget();
    _zeroAngle = 0;
    RestPose();
    _hitRate = DataManager::Instance().GetHitRate(EnemyType::Archer);
    // ArcherControl::Start is not called, so there is no DelayStart; readiness is set here and no
    // cycle begins while he rides.
    _isReady = true;
    _curPos = GetObject()->LocalPosition();
    _startPosX = _curPos.x;
    _isMoveLeft = true;
    _moveTime = static_cast<float>(Time().Time());
    // Drawn once, so all legs of this rider take the same 2 to 4 seconds.
    _totalTime = GameEnv::GameplayRandom().Range(2.0f, 4.0f);
}

void BowRiderControl::Update() {
    if (_isStopMove || _isArriveStop || _isHitStop || _isHorseDead || !_role || _role->IsDead) return;
    const float t = (static_cast<float>(Time().Time()) - _moveTime) / _totalTime;
    const float from = _isMoveLeft ? _startPosX : _finalPosX, to = _isMoveLeft ? _finalPosX : _startPosX;
    // The clamp ends a leg exactly on its end point, even when a long frame overshoots it.
    _curPos.x = from + (to - from) * std::clamp(t, 0.0f, 1.0f);
    GetObject()->SetLocalPosition(_curPos);
    if (t < 1) return;
    _isMoveLeft = !_isMoveLeft;
    if (_isMoveLeft) ArriveAtStart();
    else ArriveAtFront();
}

void BowRiderControl::ArriveAtStart() {
    if (HorseTrans) {
        HorseTrans->SetLocalEulerAngles({0, 0, 0});
        HorseTrans->SetLocalPosition(_horseHomePos);
    }
    // Restarting the clock sends him off again at once; only the front has a stop.
    _moveTime = static_cast<float>(Time().Time());
    SetAnimMove("move", 0);
}

void BowRiderControl::ArriveAtFront() {
    // The horse turns about to ride back; its pivot is off centre, so it shifts to stay under him.
    if (HorseTrans) {
        HorseTrans->SetLocalEulerAngles({0, 180, 0});
        HorseTrans->SetLocalPosition(_horseHomePos + eng::Vec3{48, 0, 0});
    }
    _isArriveStop = true;
    // The shot begins at 0.2 s and takes about 0.3 s to draw and 0.3 s to hold, so the arrow is
    // away near 0.8 s, before the ride resumes.
    Invoke("ArriveDelayCanMove", 1.0f);
    SetAnimMove("move", 1);
    InvokeFunction(
        [this] {
            // Checked when the shot is due, since a stun or death may have come in the 0.2 s
            // between.
            if (_isStunned || _isPlaySuccessAction || !_role || _role->IsDead) return;
            ++_shotsAtFront;
            StopAllRoutines();
            StartRoutine(AimAndRelease());
        },
        0.2f, "FrontShot");
}

void BowRiderControl::ArriveDelayCanMove() {
    if (!_role || _role->IsDead) return;
    _isArriveStop = false;
    _moveTime = static_cast<float>(Time().Time());
    SetAnimMove("move", 2);
}

void BowRiderControl::SetAnimMove(const char* name, int value) {
    eng::Animator* anim = Anim();
    if (!anim) return;
    // AimAndRelease switches the animator off for the draw, so it has to come back on before the
    // ride animation.
    anim->SetEnabled(true);
    if (anim->HasParameter(name)) anim->SetInteger(name, value);
}

RangedAim::Range BowRiderControl::Limits() const { return {_role->MinEulerAngle, _role->MaxEulerAngle}; }

// Hits and misses draw from the same angles, so a miss differs only by its force.
RangedAim::Range BowRiderControl::ShotRange(RangedAim::Range limits, bool) const { return limits; }

void BowRiderControl::HorseHit(bool isDead) {
    if (!isDead) {
        // A second hit during the pause is ignored, so the ride clock is shifted once per pause.
        if (_isHitStop) return;
        _isHitStop = true;
        Invoke("HitDelayCanMove", kHitPause);
        return;
    }
    if (!_role || _role->IsDead || _isHorseDead) return;
    SetAnimMove("rider", 1);
    _isHorseDead = true;
    // A front shot still waiting would stop the cycle started on the next line and replace it with
    // a single shot.
    CancelInvoke("FrontShot");
    StartShooting();
    // Brings him at least 60 units inside the right edge, as he no longer moves: on a width of
    // 1920, x is at most 900.
    const float rightmost = AdjustScreenControl::TrueWidth() * 0.5f - 60;
    if (_curPos.x > rightmost) {
        _curPos.x = rightmost;
        GetObject()->SetLocalPosition(_curPos);
    }
}

void BowRiderControl::HitDelayCanMove() {
    _isHitStop = false;
    // Shifting the start time keeps his place on the leg: hit 1.2 s in, he resumes 0.3 s later
    // still at 1.2 s.
    _moveTime += kHitPause;
}

void BowRiderControl::HitAction() {
    // Skips ArcherControl::HitAction, whose flags serve only DelayStart.
    RoleControlBase::HitAction();
    StopAllRoutines();
    Invoke("HitAnimEnd", 0.4f);
}

void BowRiderControl::HitAnimEnd() {
    // In the saddle the next shot comes from the next front arrival, so only a rider without a
    // horse restarts here.
    if (!_isStunned && _isHorseDead && _role && !_role->IsDead) StartShooting();
}

void BowRiderControl::OnStunEnd() {
    if (_isHorseDead && _role && !_role->IsDead) StartShooting();
}

void BowRiderControl::RoleDeadAction() {
    ArcherControl::RoleDeadAction();
    if (HorseTrans) GetScene().Destroy(HorseTrans.Get(), 1);
}

void BowRiderControl::GameFailAction() {
    if (_role) _role->SetUpperBodyAngle(0);
    // Nothing here clears this again, so the ride stays stopped.
    _isStopMove = true;
    RoleControlBase::GameFailAction();
}
