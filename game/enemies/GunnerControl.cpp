/*
 * Runs the gunner's cycle of waiting, sweeping the gun, holding and firing. Start measures on the
 * rig how the beam angle follows the upper body, then finds the direct angle to the player and the
 * angles at which the beam clears the silhouette on either side. FindAngleAndPower picks each
 * sweep's end from those three angles, which are not measured again later. Shooting turns the gun
 * there frame by frame, LaunchWeapon fires if nothing blocks the line, and LateUpdate redraws the
 * beam.
 */
#include "game/enemies/GunnerControl.h"

#include <cmath>
#include <numbers>

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Outputs.h"
#include "engine/scene/Scene.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/GunnerRole.h"

ENG_COMPONENT(GunnerControl)

namespace {

constexpr float kReach = 2000;
constexpr float kBeamRadius = 1;
constexpr float kSweepSpeed = 20;  // degrees per second, half when slowed
constexpr float kPower = 200000;
// Degrees in one radian: multiplying turns radians into degrees, dividing turns them back.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

// The unit vector of a beam angle, the inverse of AngleOf: 0 gives (0, 1), 90 gives (-1, 0) and
// 180 gives (0, -1).
eng::Vec2 Direction(float angle) {
    const float a = angle / kDegrees;
    return {-std::sin(a), std::cos(a)};
}

// From world up, signed: positive turns toward the left.
float AngleOf(eng::Vec3 dir) { return std::atan2(-dir.x, dir.y) * kDegrees; }

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

void GunnerControl::Describe(eng::Fields<GunnerControl>& f) {
    f.Inherit<RoleControlBase>()
        .Field("AimLine", &GunnerControl::AimLine)
        .Message("DelayStart", &GunnerControl::DelayStart);
}

void GunnerControl::Awake() {
    RoleControlBase::Awake();
    RegisterMessage("DelayStart", &GunnerControl::DelayStart);
    _role = GetComponent<GunnerRole>();
}

void GunnerControl::Start() {
    // The gun aims at the player's middle; its head is the crown of the silhouette.
    if (PlayerMgr::Exists() && PlayerMgr::Instance().PlayerContrl) {
        PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get();
        eng::RigidBody2D* torso = player->CasterRole ? player->CasterRole->Part(1) : nullptr;
        _target = torso ? torso->GetObject() : player->GetObject();
    }
    ShowBeam(false);
    // Leaving here means DelayStart is not scheduled, so _isReady stays false and StartShooting
    // does nothing.
    if (!_role || !_role->UpperTrans || !_role->WeaponTrans) return;
    // How the muzzle's direction follows the upper body, read off the rig.
    const float rest = _role->UpperTrans->LocalEulerAngles().z;
    // Two poses are enough: rotation 0 gives the base angle, and 10 shows which way it turns. If
    // the beam goes from 90 to 100 the sign is +1, if it goes to 80 it is -1.
    _role->SetUpperBodyAngle(0);
    _levelAngle = AngleOf(_role->WeaponTrans->TransformDirection({-1, 0, 0}));
    _role->SetUpperBodyAngle(10);
    _turnSign = AngleOf(_role->WeaponTrans->TransformDirection({-1, 0, 0})) > _levelAngle ? 1.0f : -1.0f;
    // The pose is put back, since the turns above were only measurements.
    _role->SetUpperBodyAngle(rest);
    if (_target) {
        // This must come first: both searches below start from _hitAngle.
        _hitAngle = DirectAngle();
        _hitMaxAngle = GetNoHitAngle(+1);
        _hitMinAngle = GetNoHitAngle(-1);
        spdlog::info("计算角度：{}，最大：{}，最小：{}", _hitAngle, _hitMaxAngle, _hitMinAngle);
    }
    // Both ends at the muzzle give a beam of no length, so no stale line shows.
    SetBeamEnd(AimLine ? AimLine->Position() : eng::Vec3{});
    Invoke("DelayStart", 1.5f);
}

float GunnerControl::BeamAngle() const {
    if (!_role || !_role->UpperTrans) return _levelAngle;
    // The loops below bring the sum into (-180, 180], so that it compares with the stored angles:
    // base 90, sign +1 and rotation 350 give 440, which becomes 80.
    float a = _levelAngle + _turnSign * _role->UpperTrans->LocalEulerAngles().z;
    while (a > 180) a -= 360;
    while (a <= -180) a += 360;
    return a;
}

void GunnerControl::SetBeamAngle(float angle) {
    // Undoes BeamAngle's formula. The sign is 1 or -1, so multiplying by it also divides by it:
    // base 90, sign -1 and angle 100 give a rotation of -10.
    if (_role) _role->SetUpperBodyAngle((angle - _levelAngle) * _turnSign);
}

eng::Vec2 GunnerControl::Origin() const {
    const eng::Object* muzzle = AimLine ? AimLine.Get() : _role ? _role->WeaponTrans.Get() : GetObject();
    const eng::Vec3 p = muzzle ? muzzle->Position() : eng::Vec3{};
    return {p.x, p.y};
}

float GunnerControl::DirectAngle() {
    // The muzzle swings with the gun, so the line from it is settled by a few turns.
    const float rest = BeamAngle();
    float a = rest;
    // Each pass aims along the last answer, then measures again from where the muzzle has moved
    // to.
    for (int i = 0; i < 4; ++i) {
        SetBeamAngle(a);
        const eng::Vec2 from = Origin();
        const eng::Vec3 to = _target->Position();
        a = std::abs(AngleOf({to.x - from.x, to.y - from.y, 0}));
    }
    // The gun returns to its earlier angle, so measuring leaves no visible turn.
    SetBeamAngle(rest);
    return a;
}

// Casts a thin circle from the muzzle's current place, so the gun must already be turned to
// `angle` for the two to agree.
std::vector<eng::RaycastHit2D> GunnerControl::Cast(float angle, std::initializer_list<const char*> layers) {
    eng::Scene& scene = GetScene();
    const unsigned mask = scene.Get<eng::Layers>().Mask(layers);
    return scene.Get<eng::PhysicsWorld>().CircleCastAll(Origin(), kBeamRadius, Direction(angle), kReach, mask);
}

// Steps one degree at a time away from the direct line. With a direct angle of 100 and a player
// covering up to 104, an offset of +1 returns 105.
float GunnerControl::GetNoHitAngle(int offset) {
    const float rest = BeamAngle();
    float a = _hitAngle;
    // A direct angle outside this range comes back unchanged; both limits then equal _hitAngle and
    // the spans in FindAngleAndPower are zero.
    while (a > 90 && a < 180) {
        a += static_cast<float>(offset);
        SetBeamAngle(a);  // the muzzle moves with the gun
        if (Cast(a, {"Player"}).empty()) break;
    }
    SetBeamAngle(rest);
    return a;
}

int GunnerControl::GetRaycastHit2DIndex(const std::vector<eng::RaycastHit2D>& hits) const {
    // The beam can touch the gunner's own colliders, so hits under this same control are skipped.
    // LateUpdate ends the beam at the hit found here, so the order of the list matters.
    for (std::size_t i = 0; i < hits.size(); ++i)
        if (hits[i].Collider->GetObject()->GetComponentInParent<GunnerControl>() != this) return static_cast<int>(i);
    return -1;
}

// The player's layer is left out of the mask, because the target itself must not count as cover.
bool GunnerControl::IsHasShelter() { return GetRaycastHit2DIndex(Cast(BeamAngle(), {"Enemy", "Default"})) >= 0; }

void GunnerControl::DelayStart() {
    if (!_role || _role->IsDead || !_target || _isPlaySuccessAction) return;
    // The rate is kept under Archer here and in LaunchWeapon; both must use the same kind, or the
    // update would go to another entry.
    _hitRate = DataManager::Instance().GetHitRate(EnemyType::Archer);
    _isReady = true;
    if (!_isStunned && !_isStartShoot) StartShooting();
}

void GunnerControl::StartShooting() {
    // Stopping first keeps a single Shooting routine alive, and a stunned or dead gunner drops its
    // sweep.
    StopAllRoutines();
    if (!_isReady || _isStunned || _isPlaySuccessAction || !Enabled() || !_role || _role->IsDead) return;
    StartRoutine(Shooting());
}

eng::Routine GunnerControl::Shooting() {
    while (true) {
        ShowBeam(false);
        _isStartShoot = true;
        if (eng::Animator* anim = Anim()) anim->SetEnabled(true);  // idle and hit poses while waiting
        co_await eng::WaitSeconds(_role->IsBelowHalfHp() ? 0.5f : 1.0f);
        // Read only after the wait, since the animator was enabled meanwhile and may have moved
        // the upper body.
        float c = BeamAngle(), target = c;
        if (!FindAngleAndPower(c, target)) co_return;
        // An enabled animator could overwrite the angle that the sweep sets each frame.
        if (eng::Animator* anim = Anim()) anim->SetEnabled(false);
        ShowBeam(true);
        // Fixed for the whole sweep: a slowdown that begins midway counts from the next one.
        const float speed = _isSpeedDown ? kSweepSpeed / 2 : kSweepSpeed;
        const float step = target < c ? -1.0f : 1.0f;
        // Multiplying by step makes one test serve both directions: from 110 to 100 it starts at
        // (-10) * (-1) = 10 and ends at or just past the target, after about half a second at full
        // speed.
        while ((target - c) * step > 0 && !_role->IsDead) {
            c += step * speed * Time().DeltaTime();
            SetBeamAngle(c);
            co_await eng::NextFrame();
        }
        co_await eng::WaitSeconds(1);
        // He may have died during the hold, so death is tested again before the shot.
        if (_role->IsDead) co_return;
        LaunchWeapon();
        co_await eng::NextFrame();
        if (_role->IsDead) co_return;
    }
}

bool GunnerControl::FindAngleAndPower(float current, float& target) {
    if (!_role || _role->IsDead || !_target) return false;
    eng::Random& random = GameEnv::GameplayRandom();
    // After a shot meant to hit, the next one is a miss, and no random number is drawn for it.
    // Otherwise a rate of 30 hits on draws of 0 to 29.
    _isHit = !_isHit && _hitRate > static_cast<float>(random.Range(0, 100));
    _power = _isSpeedDown ? kPower / 2 : kPower;
    // A hitting sweep ends inside the silhouette near the direct line; a missing one stops just
    // short of it, on the side the gun comes from, so that the shot passes close by.
    if (current >= _hitAngle) {
        // With limits 100 and 120 around a direct angle of 110, a hit ends between 107 and 110, a
        // miss between 122 and 125.
        const float span = _hitMaxAngle - _hitAngle;
        target = _isHit ? random.Range(Lerp(_hitMinAngle, _hitAngle, 0.7f), _hitAngle)
                        : random.Range(_hitMaxAngle + 0.2f * span, _hitMaxAngle + 0.5f * span);
    } else {
        // The mirror case, for a gun above the direct line: with the same limits a hit ends
        // between 110 and 113, a miss between 95 and 98.
        const float span = _hitAngle - _hitMinAngle;
        target = _isHit ? random.Range(_hitAngle, Lerp(_hitAngle, _hitMaxAngle, 0.3f))
                        : random.Range(_hitMinAngle - 0.5f * span, _hitMinAngle - 0.2f * span);
    }
    return true;
}

void GunnerControl::LaunchWeapon() {
    const bool isFired = !IsHasShelter();
    if (isFired) {
        // The muzzle goes back along the barrel before Attack, which launches from it.
        _role->OffsetWeaponTrans(0);
        _role->Attack(false, _power);
    }
    // A blocked shot still updates the rate and is reported, with false as the second value.
    DataManager::Instance().AttackHitRateAdd(EnemyType::Archer, _hitRate);
    ShotTaken.Emit(_isHit, isFired);
}

bool GunnerControl::IsBeamShown() const { return AimLine && AimLine->ActiveSelf(); }

void GunnerControl::ShowBeam(bool show) {
    if (AimLine) AimLine->SetActive(show);
}

void GunnerControl::SetBeamEnd(eng::Vec3 end, bool isLanded) {
    if (!AimLine) return;
    const eng::Vec3 from = AimLine->Position();
    for (eng::LineRenderer* line : AimLine->GetComponents<eng::LineRenderer>()) {
        // Both points are world positions; in local space the beam would be displaced by the
        // muzzle's own transform.
        line->SetUseWorldSpace(true);
        line->SetPositions({from, end});
    }
    if (eng::Object* spot = AimLine->Find("Spot")) {
        spot->SetActive(isLanded);
        spot->SetPosition(end);
    }
}

void GunnerControl::LateUpdate() {
    if (!IsBeamShown()) return;
    // The beam's end is only ever seen: a run that draws nothing spares the cast along it. The
    // cast would have brought the bodies up to date with their objects, and when that happens
    // shapes the next steps, so the sync stays: every kind of run fights the same fight.
    const eng::Outputs* outputs = GetScene().Find<eng::Outputs>();
    if (outputs && !outputs->pixels) {
        GetScene().Get<eng::PhysicsWorld>().Sync();
        return;
    }
    const float a = BeamAngle();
    const std::vector<eng::RaycastHit2D> hits = Cast(a, {"Player", "Enemy", "Default", "PlayerFloor"});
    const int i = GetRaycastHit2DIndex(hits);
    const eng::Vec2 from = Origin();
    // With nothing in the way the beam is drawn to its full reach of 2000, and the spot is hidden.
    const eng::Vec2 end = i >= 0 ? hits[static_cast<std::size_t>(i)].Point : from + Direction(a) * kReach;
    SetBeamEnd({end.x, end.y, 0}, i >= 0);
}

void GunnerControl::HitAction() {
    RoleControlBase::HitAction();
    // A hit abandons the current sweep; the restart below waits and picks a new target angle.
    StopAllRoutines();
    SetBeamEnd(AimLine ? AimLine->Position() : eng::Vec3{});
    if (!_isStunned) StartShooting();
}

void GunnerControl::HelmetFlyAction() {
    RoleControlBase::HelmetFlyAction();
    ShowBeam(false);
}

void GunnerControl::RoleDeadAction() {
    ShowBeam(false);
    RoleControlBase::RoleDeadAction();
}

void GunnerControl::GameFailAction() {
    RoleDeadAction();
    if (_role) _role->SetUpperBodyAngle(0);
    RoleControlBase::GameFailAction();
}
