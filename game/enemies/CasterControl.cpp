/*
 * DelayStart measures the level angle, reads the hit rate and opens the _isReady gate; Shooting
 * then repeats until the body dies or no throw can be worked out. Each round has FindAngleAndPower
 * fill _angle and _power, swings the body from _previousAngle to _angle, and throws. StartShooting
 * is the way in for every restart, and it cancels the running round first.
 */
#include "game/enemies/CasterControl.h"

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/WeaponManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/RoleBase.h"

ENG_COMPONENT(CasterControl)

namespace {

constexpr float kSwingTime = 0.3f;
constexpr int kRedraws = 11;

}  // namespace

void CasterControl::Describe(eng::Fields<CasterControl>& f) {
    f.Inherit<RoleControlBase>().Message("DelayStart", &CasterControl::DelayStart);
}

void CasterControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("DelayStart", &CasterControl::DelayStart);
    _role = GetComponent<RoleBase>();
}

void CasterControl::Start() {
    TakeTarget();
    Invoke("DelayStart", 1.3f);
}

void CasterControl::TakeTarget() {
    _target = PlayerTarget();
    const WeaponManager& weapons = WeaponManager::Instance();
    // The force is solved from the fall of the throw, so the gravity scale has to be that of the
    // weapon thrown.
    _useGravityScale = _role && _role->EnemyType == EnemyType::Grenader ? weapons.GrenadeGravityScale : weapons.SpearGravityScale;
}

void CasterControl::DelayStart() {
    if (!_role || _role->IsDead || !_target || _isPlaySuccessAction) return;
    _zeroAngle = LevelAngle();
    _role->SetUpperBodyAngle(0);
    _hitRate = DataManager::Instance().GetHitRate(EnemyType::Caster);
    _isReady = true;
    if (!_isStunned && !_isStartShoot) StartShooting();
}

float CasterControl::Elevation() const {
    const eng::Object* weapon = _role->WeaponTrans.Get();
    const eng::Vec3 dir = weapon->TransformDirection({1, 0, 0});  // throws leave along the weapon
    return RangedAim::ElevationToward(dir.x, dir.y, weapon->Position().x, _target->Position().x);
}

// Treats elevation as a straight line over the body's angle and solves for zero. With -20 at angle
// 0 and -10 at angle 10, the slope is 1 and the result 20. A slope near zero would make the
// division blow up, so 0 is returned instead. The body is left at angle 0.
float CasterControl::LevelAngle() {
    if (!_role->WeaponTrans) return 0;
    // Two samples of the upper body's turn give how the throw's elevation follows it.
    _role->SetUpperBodyAngle(0);
    const float e0 = Elevation();
    _role->SetUpperBodyAngle(10);
    const float slope = (Elevation() - e0) / 10;
    _role->SetUpperBodyAngle(0);
    return std::abs(slope) < 0.01f ? 0 : -e0 / slope;
}

void CasterControl::StartShooting() {
    StopAllRoutines();
    // Until _isReady is set, a hit cannot start a round with an unmeasured level angle and hit
    // rate; DelayStart begins it later.
    if (!_isReady || _isStunned || _isPlaySuccessAction || !Enabled()) return;
    _isStartShoot = true;
    StartRoutine(Shooting());
}

eng::Routine CasterControl::Shooting() {
    while (true) {
        if (_isFirstShotAtOnce) co_await eng::NextFrame();
        else co_await eng::WaitSeconds(ShotWait());
        _isFirstShotAtOnce = false;
        if (!FindAngleAndPower()) co_return;
        _startTime = static_cast<float>(Time().Time());
        while (true) {
            if (_role->IsDead) co_return;
            const float t = (static_cast<float>(Time().Time()) - _startTime) / kSwingTime;
            // From 10 to 40 degrees, the body stands at 25 after 0.15 s. The clamp makes the last
            // step land exactly on _angle, although the loop ends only once t has passed 1.
            _role->SetUpperBodyAngle(_previousAngle + (_angle - _previousAngle) * std::clamp(t, 0.0f, 1.0f));
            if (t > 1) break;
            co_await eng::NextFrame();
        }
        _previousAngle = _angle;
        co_await eng::WaitSeconds(0.3f);
        if (_role->IsDead) co_return;
        _role->Attack(false, _power);
        DataManager::Instance().AttackHitRateAdd(EnemyType::Caster, _hitRate);
        if (eng::Animator* anim = Anim(); anim && anim->HasParameter("attack")) anim->SetTrigger("attack");
        co_await eng::WaitSeconds(0.35f);
    }
}

bool CasterControl::FindAngleAndPower() {
    if (!_role || _role->IsDead || !_target || !_role->WeaponTrans) return false;
    eng::Random& random = GameEnv::GameplayRandom();
    // The draw is never below 0, so a rate of 0 always misses.
    const bool isHit = _hitRate > static_cast<float>(random.Range(0, 100));
    const float a = EnemyManager::Instance().GetEnemyAngleInFront(GetObject()->LocalPosition());
    const RangedAim::Range limits = RangedAim::CasterRange({_role->MinEulerAngle, _role->MaxEulerAngle}, a);
    RangedAim::Range range = RangedAim::ShotRange(limits, _zeroAngle, isHit);
    const float g = FallOf(_useGravityScale);
    const eng::Vec3 target = _target->Position();
    float force = 0;
    // A NaN force means the drawn angle gives no solution. Tries 0 to 11 draw from the chosen
    // range. If all fail and that range was narrower than the limits, the search starts over on
    // the full limits; -1 becomes 0 through the loop's increment. Try 12 takes the level angle and
    // ends the search.
    for (int tries = 0;; ++tries) {
        _angle = random.Range(range.min, range.max);
        if (tries > kRedraws) {
            // Nothing clears the line of sight: throw level.
            _angle = _zeroAngle;
            spdlog::warn("连续取值角度都不对!!!");
        }
        // The candidate pose is really applied, because the weapon's position and elevation are
        // read from it.
        _role->SetUpperBodyAngle(_angle);
        const eng::Vec3 from = _role->WeaponTrans->Position();
        force = RangedAim::Force(g, std::abs(from.x - target.x), from.y - target.y, Elevation());
        if (!std::isnan(force) || tries > kRedraws) break;
        if (tries == kRedraws && !RangedAim::IsWhole(range, limits)) {
            range = limits;  // nothing below level clears the line of sight: miss from above it
            tries = -1;
        }
    }
    if (!isHit) force = RangedAim::MissForce(force, random.Range(1.1f, 1.5f), _role->IsBelowHalfHp());
    _power = RangedAim::FinalForce(force, _isSpeedDown);
    // Puts the body back, so that the swing starts from the old pose instead of jumping to the new
    // one.
    _role->SetUpperBodyAngle(_previousAngle);
    return true;
}

void CasterControl::HitAction() {
    RoleControlBase::HitAction();
    // Needed here as well as in StartShooting, which is not called for a stunned body; its throw
    // must still be broken off.
    StopAllRoutines();
    if (!_isStunned) StartShooting();
}

void CasterControl::GameFailAction() {
    if (_role) _role->SetUpperBodyAngle(0);
    RoleControlBase::GameFailAction();
}
