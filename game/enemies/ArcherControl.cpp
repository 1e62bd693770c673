/*
 * Runs the bowman's shooting as one routine: wait, choose an angle and force, draw, hold, loose,
 * repeat. Start schedules DelayStart, which makes him ready, and from then on each start of the
 * cycle goes through StartShooting. Hits and death stop the running routine; the end of a hit or a
 * stun asks for a new one. The angle of the last full draw is kept, so the next draw swings on
 * from there.
 */
#include "game/enemies/ArcherControl.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/WeaponManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/ArcherRole.h"

ENG_COMPONENT(ArcherControl)

namespace {

constexpr float kDrawTime = 0.3f;
// Tries count from 0, so a range gets twelve draws before it is given up.
constexpr int kRedraws = 11;

eng::Vec3 Lerp(eng::Vec3 a, eng::Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void ArcherControl::Describe(eng::Fields<ArcherControl>& f) {
    f.Inherit<RoleControlBase>()
        .Message("DelayStart", &ArcherControl::DelayStart)
        .Message("HitAnimEnd", &ArcherControl::HitAnimEnd);
}

void ArcherControl::Awake() {
    RoleControlBase::Awake();
    // These names must match the strings passed to Invoke in Start and HitAction.
    RegisterMessage("DelayStart", &ArcherControl::DelayStart);
    RegisterMessage("HitAnimEnd", &ArcherControl::HitAnimEnd);
    _role = GetComponent<ArcherRole>();
    if (!_role) return;
    // The drawing arm pulls the string's middle point back by the string's own bend.
    if (_role->ArmTrans) _defaultArmPos = _role->ArmTrans->LocalPosition();
    if (_role->ArmTrans2) _defaultArmPos2 = _role->ArmTrans2->LocalPosition();
    _armStartPos = _defaultArmPos;
    _armStartPos2 = _defaultArmPos2;
    // The line as loaded shows the string fully drawn. Its middle point is kept as the end of the
    // draw, then moved level with point 0 for the rest pose. With p0.x = 10 and p1.x = -20 the
    // draw is -30, and the arm travels the same -30.
    if (_role->BowLine && _role->BowLine->PositionCount() >= 2) {
        const eng::Vec3 p0 = _role->BowLine->GetPosition(0), p1 = _role->BowLine->GetPosition(1);
        const float draw = p1.x - p0.x;
        _finalBowlinePos = p1;
        _defaultBowlinePos = {p0.x, p1.y, 0};
        _finalArmPos = {_armStartPos.x + draw, _armStartPos.y, 0};
        _role->BowLine->SetPosition(1, _defaultBowlinePos);
    } else {
        _finalArmPos = _armStartPos;
    }
}

void ArcherControl::Start() {
    _target = PlayerTarget();
    Invoke("DelayStart", 1.5f);
}

void ArcherControl::DelayStart() {
    // Returning here leaves _isReady false, so later calls to StartShooting do nothing either.
    if (!_role || _role->IsDead || !_target || _isPlaySuccessAction) return;
    _zeroAngle = 0;
    RestPose();
    _hitRate = DataManager::Instance().GetHitRate(EnemyType::Archer);
    _isReady = true;
    if (_isStunned) return;  // the end of the stun starts the cycle
    // A hit before the first shot starts the cycle from the end of its animation, unless that
    // animation is already over.
    if (!_isHitBeforeFirstShoot || !_isHitAnimPlaying) StartShooting();
}

void ArcherControl::StartShooting() {
    // The old routine is stopped before the checks, so two cycles never overlap and a refused
    // start leaves none running.
    StopAllRoutines();
    if (!_isReady || _isStunned || _isPlaySuccessAction || !Enabled()) return;
    StartRoutine(Shooting());
}

eng::Routine ArcherControl::Shooting() {
    while (true) {
        co_await eng::WaitSeconds(ShotWait());
        co_await AimAndRelease();
        // An attempt that broke off leaves _isShotDone false and ends the cycle; shooting resumes
        // only through another StartShooting.
        if (!_isShotDone || _role->IsDead) co_return;
    }
}

eng::Routine ArcherControl::AimAndRelease() {
    // Cleared first, so that every early return below counts as a shot not made.
    _isShotDone = false;
    if (!FindAngleAndPower()) co_return;
    _startTime = static_cast<float>(Time().Time());
    if (eng::Animator* anim = Anim()) anim->SetEnabled(false);
    while (true) {
        if (_role->IsDead) co_return;
        // At 0.15 s t is 0.5. A frame at 0.33 s gives 1.1, which is drawn as 1 before the loop
        // ends, so the full draw is always reached.
        const float t = (static_cast<float>(Time().Time()) - _startTime) / kDrawTime;
        DrawPose(std::clamp(t, 0.0f, 1.0f));
        if (t > 1) break;
        co_await eng::NextFrame();
    }
    _previousAngle = _angle;
    co_await eng::WaitSeconds(0.3f);
    if (_role->IsDead) co_return;
    RestPose();
    // RestPose has let the string and arms go but left the upper body turned, so the arrow still
    // leaves at the chosen angle.
    _role->Attack(false, _power);
    DataManager::Instance().AttackHitRateAdd(EnemyType::Archer, _hitRate);
    co_await eng::WaitSeconds(0.05f);
    if (IsOneShot()) {
        _isShotDone = true;
        co_return;
    }
    co_await eng::WaitSeconds(0.3f);
    _isShotDone = !_role->IsDead;
}

RangedAim::Range ArcherControl::Limits() const {
    // Asked anew for each shot, from where the archer stands at that moment.
    const float a = EnemyManager::Instance().GetEnemyAngleInFront(GetObject()->LocalPosition());
    return RangedAim::ArcherRange({_role->MinEulerAngle, _role->MaxEulerAngle}, a);
}

RangedAim::Range ArcherControl::ShotRange(RangedAim::Range limits, bool isHit) const {
    return RangedAim::ShotRange(limits, _zeroAngle, isHit);
}

eng::Vec3 ArcherControl::ArrowDirection() const {
    // The arrow leaves along the weapon's backward axis.
    return _role->WeaponTrans ? _role->WeaponTrans->TransformDirection({-1, 0, 0}) : eng::Vec3{-1, 0, 0};
}

bool ArcherControl::FindAngleAndPower() {
    if (!_role || _role->IsDead || !_target || !_role->WeaponTrans) return false;
    eng::Random& random = GameEnv::GameplayRandom();
    // With a hit rate of 30, a draw of 29 is a hit and 30 a miss; a rate of 0 never hits.
    const bool isHit = _hitRate > static_cast<float>(random.Range(0, 100));
    const RangedAim::Range limits = Limits();
    RangedAim::Range range = ShotRange(limits, isHit);
    const float g = FallOf(WeaponManager::Instance().ArrowGravityScale);
    const eng::Vec3 target = _target->Position();
    float force = 0;
    for (int tries = 0;; ++tries) {
        _angle = random.Range(range.min, range.max);
        // The body is really turned for each try, because the weapon's position and direction are
        // read back from the scene on the next line.
        _role->SetUpperBodyAngle(_angle);
        const eng::Vec3 from = _role->WeaponTrans->Position(), dir = ArrowDirection();
        const float elevation = RangedAim::ElevationToward(dir.x, dir.y, from.x, target.x);
        force = RangedAim::Force(g, std::abs(from.x - target.x), from.y - target.y, elevation);
        // NaN means that no force reaches the target at this angle, so another angle is drawn.
        if (!std::isnan(force)) break;
        if (tries >= kRedraws && !RangedAim::IsWhole(range, limits)) {
            range = limits;  // nothing below level clears the line of sight: miss from above it
            // The loop's increment brings this back to 0, which gives the full range its own
            // twelve draws.
            tries = -1;
            continue;
        }
        if (tries >= kRedraws) {
            spdlog::warn("连续取值角度都不对!!!");
            force = RangedAim::kHardForce;
            break;
        }
    }
    // A miss is first solved as a hit, then its force is altered by a random factor from 1.1 to
    // 1.5.
    if (!isHit) force = RangedAim::MissForce(force, random.Range(1.1f, 1.5f), _role->IsBelowHalfHp());
    _power = RangedAim::FinalForce(force, _isSpeedDown);
    // The body turns back to where it was and swings to the new angle over the draw.
    _role->SetUpperBodyAngle(_previousAngle);
    return true;
}

// Arm and string move by the same fraction, which keeps the hand on the string. From a previous
// angle of 10 to a new one of 30, t = 0.5 turns the body to 20.
void ArcherControl::DrawPose(float t) {
    _role->SetUpperBodyAngle(_previousAngle + (_angle - _previousAngle) * t);
    if (_role->ArmTrans) _role->ArmTrans->SetLocalPosition(Lerp(_armStartPos, _finalArmPos, t));
    if (_role->BowLine && _role->BowLine->PositionCount() >= 2)
        _role->BowLine->SetPosition(1, Lerp(_defaultBowlinePos, _finalBowlinePos, t));
}

void ArcherControl::RestPose() {
    if (!_role) return;
    if (_role->BowLine && _role->BowLine->PositionCount() >= 2) _role->BowLine->SetPosition(1, _defaultBowlinePos);
    if (_role->ArmTrans) _role->ArmTrans->SetLocalPosition(_armStartPos);
    if (_role->ArmTrans2) _role->ArmTrans2->SetLocalPosition(_armStartPos2);
}

void ArcherControl::HitAction() {
    RoleControlBase::HitAction();
    StopAllRoutines();
    // DelayStart reads both flags. After a hit at 1.3 s, DelayStart at 1.5 s only makes him ready
    // and HitAnimEnd at 1.7 s starts the cycle. After a hit at 0.5 s, HitAnimEnd comes too early
    // to start anything and DelayStart does it.
    _isHitBeforeFirstShoot = true;
    _isHitAnimPlaying = true;
    // The hit clip lasts 0.4 s; its end lets the draw start over.
    Invoke("HitAnimEnd", 0.4f);
}

void ArcherControl::HitAnimEnd() {
    _isHitAnimPlaying = false;
    // While he is stunned the start is left to OnStunEnd.
    if (!_isStunned && _role && !_role->IsDead) StartShooting();
}

void ArcherControl::OnStunEnd() {
    if (_role && !_role->IsDead) StartShooting();
}

void ArcherControl::RoleDeadAction() {
    // Stopped before the limbs are reset, or a running draw could move them again.
    StopAllRoutines();
    if (_role) {
        if (_role->ArmTrans) _role->ArmTrans->SetLocalPosition(_defaultArmPos);
        if (_role->ArmTrans2) _role->ArmTrans2->SetLocalPosition(_defaultArmPos2);
        for (eng::Object* foot : {_role->FootTrans.Get(), _role->FootTrans2.Get()})
            if (foot) foot->SetLocalEulerAngles({0, 0, 0});
    }
    RoleControlBase::RoleDeadAction();
}

void ArcherControl::GameFailAction() {
    RoleDeadAction();
    // Has an effect only while the role is not marked dead, since SetUpperBodyAngle ignores a dead
    // body.
    if (_role) _role->SetUpperBodyAngle(0);
    RoleControlBase::GameFailAction();
}
