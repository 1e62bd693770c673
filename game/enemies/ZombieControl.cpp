/*
 * Runs the zombie's approach as phases kept in flags: walk, leap, fall, strike. StartMove reads
 * the goals, then Update calls DoMove, DoJump and DoFall, which each act in their own phase and
 * open the next on reaching their goal. Between walk and leap the chain waits for JumpStart, sent
 * as a message or called directly when the animator has no "pose" parameter. A dead role halts all
 * three.
 */
#include "game/enemies/ZombieControl.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "game/battle/EnemyManager.h"
#include "game/enemies/SwordmanControl.h"
#include "game/enemies/SwordmanRole.h"

ENG_COMPONENT(ZombieControl)

namespace {

constexpr float kHitPause = 0.3f;

}  // namespace

void ZombieControl::Describe(eng::Fields<ZombieControl>& f) {
    f.Inherit<RoleControlBase>()
        .Message("JumpStart", &ZombieControl::JumpStart)
        .Message("HitDelayCanMove", &ZombieControl::HitDelayCanMove);
}

void ZombieControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("JumpStart", &ZombieControl::JumpStart);
    // HitAction invokes the end of the pause by this string, so the two names must stay alike.
    RegisterMessage("HitDelayCanMove", &ZombieControl::HitDelayCanMove);
    _role = GetComponent<SwordmanRole>();
}

void ZombieControl::Start() { OnStart(); }

void ZombieControl::OnStart() { StartMove(); }

void ZombieControl::StartMove() {
    const EnemyManager& enemies = EnemyManager::Instance();
    _curPos = GetObject()->LocalPosition();
    _jumpFinalPosX = enemies.SwordmanFinalPos.x;
    // Movement runs toward smaller x, so the walk ends before the strike line: with the line at
    // -300 it stops at -200 and the leap covers the last 100.
    _moveFinalPosX = _jumpFinalPosX + kJumpRun;
    _fallFinalPosY = enemies.SwordmanStartPos.y;
    _isStopMove = false;
    SetPose(SwordmanControl::Walk);
}

void ZombieControl::Update() {
    // A slow-down halves the walk and the leap; the fall takes no factor and keeps its full speed.
    const float slow = _isSpeedDown ? 0.5f : 1.0f;
    DoMove(slow);
    DoJump(slow);
    DoFall();
}

void ZombieControl::DoMove(float slow) {
    if (_isStopMove || _isHitStop || !_role || _role->IsDead || _isPlaySuccessAction) return;
    _curPos = GetObject()->LocalPosition();
    // The speed is negative, so max stops an overshoot: at -199 with a goal of -200, a 1/60 s
    // frame would step 3 to -202 and is held at -200. The test below relies on landing exactly on
    // the goal.
    _curPos.x = std::max(_moveFinalPosX, _curPos.x + _moveSpeed * Time().DeltaTime() * slow);
    GetObject()->SetLocalPosition(_curPos);
    if (_curPos.x > _moveFinalPosX) return;
    _isStopMove = true;
    SetPose(SwordmanControl::Jump);
    // Without a jump animation to say when, the leap leaves at once.
    if (eng::Animator* anim = Anim(); !anim || !anim->HasParameter("pose")) JumpStart();
}

void ZombieControl::JumpStart() {
    // A repeated animation event during the leap or the fall is ignored, so the leap cannot
    // restart in mid-air.
    if (_isInJump || _isInFall || !_role || _role->IsDead) return;
    _isInJump = true;
    // The ledge it walked on stays behind as it leaps off.
    if (_role->FloorObj) _role->FloorObj->SetParent(GetObject()->Parent(), true);
}

void ZombieControl::DoJump(float slow) {
    if (!_isInJump || !_role || _role->IsDead) return;
    _curPos = GetObject()->LocalPosition();
    _curPos.x = std::max(_jumpFinalPosX, _curPos.x + _jumpSpeed * Time().DeltaTime() * slow);
    GetObject()->SetLocalPosition(_curPos);
    if (_curPos.x > _jumpFinalPosX) return;
    _isInJump = false;
    // DoFall runs after DoJump in Update, so the fall begins in this same frame.
    _isInFall = true;
    SetPose(SwordmanControl::Fall);
}

void ZombieControl::DoFall() {
    if (!_isInFall || !_role || _role->IsDead) return;
    const float dt = Time().DeltaTime();
    // Speed builds up from -180: after half a second it is -180 - 490 = -670. It is raised before
    // the move, so the first frame already falls faster than the starting speed.
    _fallSpeed += kGravity * dt;
    _curPos = GetObject()->LocalPosition();
    _curPos.y = std::max(_fallFinalPosY, _curPos.y + _fallSpeed * dt);
    GetObject()->SetLocalPosition(_curPos);
    if (_curPos.y > _fallFinalPosY) return;
    _isInFall = false;
    SetPose(SwordmanControl::Strike);  // the get-up, then the swings
}

void ZombieControl::HitAction() {
    RoleControlBase::HitAction();
    _isHitStop = true;
    Invoke("HitDelayCanMove", kHitPause);
}

void ZombieControl::HitDelayCanMove() { _isHitStop = false; }

void ZombieControl::GameFailAction() {
    // Stops the walk alone; DoJump and DoFall do not look at this flag.
    _isStopMove = true;
    RoleControlBase::GameFailAction();
}

void ZombieControl::SetPose(int pose) {
    // Without a "pose" parameter the phases still run, just with no change of animation.
    if (eng::Animator* anim = Anim(); anim && anim->HasParameter("pose")) anim->SetInteger("pose", pose);
}
