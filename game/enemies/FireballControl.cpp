/*
 * Runs the mages' cast cycle: wait, pick an elevation, solve the force, aim the staff and pass the
 * force to FireballRole. The role's DelayAttack releases the ball and calls AttackComplete; then
 * the teleport, or the role itself, calls StartNextAttack, which begins the next wait. Two flags
 * track the round: _isAttacking holds from the wait to the release, and _isFlicking from the
 * release to the next attack.
 */
#include "game/enemies/FireballControl.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/FireballRole.h"
#include "game/enemies/RangedAim.h"

ENG_COMPONENT(FireballControl)

namespace {

constexpr float kDegToRad = 0.01745329f;

}  // namespace

void FireballControl::Describe(eng::Fields<FireballControl>& f) {
    f.Inherit<RoleControlBase>()
        .Field("IsIceball", &FireballControl::IsIceball)
        .Message("DelayStart", &FireballControl::DelayStart);
}

void FireballControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("DelayStart", &FireballControl::DelayStart);
    _role = GetComponent<FireballRole>();
}

void FireballControl::Start() {
    // The feet, not the head: the cast's arc carries a little long, onto the body.
    if (PlayerMgr::Exists() && PlayerMgr::Instance().PlayerContrl) _target = PlayerMgr::Instance().PlayerContrl->GetObject();
    Invoke("DelayStart", 0.6f);
}

void FireballControl::DelayStart() {
    // A hit during the opening pause may already have started the cycle, and starting again would
    // restart its wait.
    if (!_isStartShoot) StartShooting();
}

void FireballControl::StartShooting() {
    // Stopping comes before the checks, so a stunned or dead mage loses its pending cast too, and
    // two Shooting routines never overlap.
    StopAllRoutines();
    if (!_role || _role->IsDead || _isStunned || _isPlaySuccessAction || !Enabled()) return;
    _isAttacking = true;
    _isStartShoot = true;
    StartRoutine(Shooting());
}

eng::Routine FireballControl::Shooting() {
    const bool hurt = _role->IsBelowHalfHp();
    // The factors multiply: a hurt but slowed mage animates at 2 * 0.5 = 1, a healthy slowed one
    // at 0.75.
    if (eng::Animator* anim = Anim()) anim->SetSpeed((hurt ? 2.0f : 1.5f) * (_isSpeedDown ? 0.5f : 1.0f));
    co_await eng::WaitSeconds(ShotWait());
    FindAngleAndCast();
}

float FireballControl::CastForce(float g, float dx, float dy, int angle) {
    float u = 0;
    if (angle == 0) {
        // The fall lasts sqrt(2 * dy / g), and u is dx over that time: g 10, dy 20 and dx 100 give
        // 2 seconds and u = 50.
        u = dx * std::sqrt(std::abs(g / (2 * dy)));
    } else {
        const float c = static_cast<float>(angle) * kDegToRad;
        // The 5 sqrt(c) lifts the drop a little, so that a steeper cast reaches as far.
        const float t0 = std::sqrt((2 * dy + 5 * std::sqrt(static_cast<float>(angle))) / g);
        // At horizontal speed u the ball climbs for u * k seconds and then falls for about t0, so
        // dx = u * (t0 + k * u). The next line takes the positive root.
        const float k = std::tan(c) / g;
        u = (std::sqrt(t0 * t0 + 4 * k * dx) - t0) / (2 * k);
    }
    // u is only the horizontal part; dividing by the cosine gives the speed along the cast.
    return RangedAim::kForcePerSpeed * std::abs(u) / std::cos(static_cast<float>(angle) * kDegToRad);
}

void FireballControl::FindAngleAndCast() {
    if (!_role || _role->IsDead || !_target || !_role->WeaponTrans) return;
    const int c = GameEnv::GameplayRandom().Range(0, 30);
    spdlog::debug("角度：{}", c);
    const eng::Vec3 staff = _role->WeaponTrans->Position();
    const eng::Vec3 target = _target->Position();
    const float g = FallOf(WeaponManager::Instance().FireballGravityScale);
    _power = RangedAim::FinalForce(CastForce(g, staff.x - target.x, staff.y - target.y, c), _isSpeedDown);
    // The body faces left: its staff's angle is the elevation toward the player.
    _role->SetUpperBodyAngle(static_cast<float>(c));
    // Attack only stores the force, so it must come before the trigger or DelayAttack, which
    // launch with it.
    _role->Attack(false, _power);
    if (eng::Animator* anim = Anim()) anim->SetTrigger("attack");
    else _role->DelayAttack();  // a body without a cast animation casts at once
}

void FireballControl::AttackComplete() {
    _isAttacking = false;
    _isFlicking = true;
}

void FireballControl::StartNextAttack() {
    // AttackComplete has to clear _isAttacking first, or this call is ignored and no new cast
    // begins.
    if (_isAttacking) return;
    _isFlicking = false;
    StartShooting();
}

void FireballControl::HitAction() {
    RoleControlBase::HitAction();
    // During a teleport FlickerEnd starts the next cast, so a hit must not start one early.
    if (_isFlicking) return;
    StartShooting();
}

void FireballControl::GameFailAction() {
    RoleControlBase::GameFailAction();
    _isAttacking = false;
}
