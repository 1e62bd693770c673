/*
 * Runs a thrown spear from launch to its end. Init pushes it off weightless, Update gives gravity
 * back once it moves and keeps it facing its velocity, and OnTriggerEnter2D sorts contacts by tag.
 * A contact first stores _hitVelocity, which the later steps use instead of the body's live
 * velocity. _isAttack marks a finished spear, while _isThrough keeps a piercing one going. The Hit
 * methods apply the effects of a contact; End then sticks the spear, settles a death and pushes
 * the struck part, and CarryOff may send the spear on with that part.
 */
#include "game/battle/WeaponSpear.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/bosses/PromptManager.h"
#include "game/core/DataManager.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/enemies/ProjectileBase.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"
#include "game/screens/StartView.h"
#include "game/screens/StartViewHeadShot2.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponSpear)

namespace {

constexpr float kRadToDeg = 57.29577951f;
// A killing throw at least this fast cuts the struck part off and carries it on.
constexpr float kCutOffSpeed = 1300;

void PlayAudio(AudioPlayType type) {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(type);
}

bool RoundRunning() { return GameControl::Instance && GameControl::Instance->IsStart; }
bool EnemiesBeaten() { return GameControl::Instance && GameControl::Instance->IsSuccess; }

}  // namespace

void WeaponSpear::Describe(eng::Fields<WeaponSpear>& f) {
    f.Inherit<WeaponBase>();
    f.Field("TrailObj", &WeaponSpear::TrailObj);
    f.Field("BloodPosTrans", &WeaponSpear::BloodPosTrans);
}

void WeaponSpear::Awake() {
    _mineRigidbody2D = GetComponent<eng::RigidBody2D>();
    // Init sets the body's gravity to zero, so the template's value has to be saved here for
    // Update to restore.
    if (_mineRigidbody2D) _defaultGS = _mineRigidbody2D->GravityScale();
    ShowTrail(false);
}

void WeaponSpear::Init(float force, bool isPlayer, RoleBase* role, int damage) {
    _isPlayer = isPlayer;
    _role = role;
    _damage = damage;
    if (_mineRigidbody2D) {
        // Weightless until Update sees it move, so gravity does not pull on it before the launch
        // force takes effect.
        _mineRigidbody2D->SetGravityScale(0);
        // The throw follows the spear's own x axis, taken from its rotation relative to the
        // parent. Turned 90 degrees about z, a force of 500 becomes (0, 500).
        const eng::Vec3 along = GetObject()->LocalRotation().Rotate({1, 0, 0});
        _mineRigidbody2D->AddForce(eng::Vec2{along.x, along.y} * force);
    }
    if (_isPlayer) {
        // The player's spear bleeds at its own position, whatever the template set; an enemy's
        // keeps the template's point.
        BloodPosTrans = GetObject();
        _effectBase = GetComponent<WeaponEffectBase>();
        if (_effectBase) {
            // IsThrough is copied once, after JudgeEffect has run; a later change on the effect
            // does not reach the spear. Enemy spears skip this block and so never pierce.
            _effectBase->JudgeEffect();
            _isThrough = _effectBase->IsThrough;
        }
    }
}

void WeaponSpear::Update() {
    if (!_mineRigidbody2D) return;
    const eng::Vec2 velocity = _mineRigidbody2D->Velocity();
    // _isMoving makes this happen once: if something later sets the gravity scale to zero, it is
    // not restored here.
    if (velocity.x != 0 && _mineRigidbody2D->GravityScale() == 0 && !_isMoving) {
        _isMoving = true;
        _mineRigidbody2D->SetGravityScale(_defaultGS);
        Invoke(&WeaponSpear::ShowTrailLater, 0.1f);
    }
    // A finished spear keeps the angle it struck at, even while it bounces away.
    if (!_isAttack) Orient();
}

void WeaponSpear::Orient() {
    const eng::Vec2 v = _mineRigidbody2D->Velocity();
    // At a standstill atan2 would give 0 and snap the spear to point right, so the last angle is
    // kept.
    if (v.x == 0 && v.y == 0) return;
    GetObject()->SetEulerAngles({0, 0, std::atan2(v.y, v.x) * kRadToDeg});
}

void WeaponSpear::ShowTrail(bool show) {
    // A spear that has finished keeps its trail hidden.
    if (TrailObj) TrailObj->SetActive(show && !_isAttack);
}

void WeaponSpear::SetColliderOn(bool on) {
    if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(on);
}

eng::Vec3 WeaponSpear::BloodPos() const {
    return BloodPosTrans ? BloodPosTrans->Position() : GetObject()->Position();
}

bool WeaponSpear::HasHit(const RoleBase& body) const {
    return std::find(_attackOnceRoleList.begin(), _attackOnceRoleList.end(), &body) != _attackOnceRoleList.end();
}

void WeaponSpear::Stick() {
    const eng::Vec2 v = _hitVelocity;
    // Moves on by 0.02 of the contact velocity: at (1000, 0) it goes 20 units deeper.
    GetObject()->SetPosition(GetObject()->Position() + eng::Vec3{v.x, v.y, 0} * 0.02f);  // the tip sinks in
    if (TrailObj) TrailObj->SetActive(false);
    SetColliderOn(false);
    if (_mineRigidbody2D) _mineRigidbody2D->SetSimulated(false);
}

void WeaponSpear::BounceOff() {
    if (TrailObj) TrailObj->SetActive(false);
    SetColliderOn(false);
    if (!_mineRigidbody2D) return;
    // The old motion is cleared first, so the rebound depends on the contact velocity alone:
    // (1000, 0) gives a force of (-5000, 0).
    _mineRigidbody2D->SetVelocity({});
    _mineRigidbody2D->AddForce(_hitVelocity * -5.0f);
}

void WeaponSpear::StopDead() {
    // Zeroing the stored speed is what keeps End from reaching kCutOffSpeed and calling CarryOff.
    _hitVelocity = {};
    if (_mineRigidbody2D) _mineRigidbody2D->SetVelocity({});
}

void WeaponSpear::DelayMove() { StartRoutine(PauseOneFrame()); }

// Takes the body out of the simulation until the next frame, a brief hitch as a piercing or
// carrying spear goes through something.
eng::Routine WeaponSpear::PauseOneFrame() {
    if (_mineRigidbody2D) _mineRigidbody2D->SetSimulated(false);
    co_await eng::NextFrame();
    if (_mineRigidbody2D) _mineRigidbody2D->SetSimulated(true);
}

void WeaponSpear::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isAttack) return;
    // What the spear carried into this contact, before sticking or bouncing changes it.
    _hitVelocity = _mineRigidbody2D ? _mineRigidbody2D->Velocity() : eng::Vec2{};
    // Nothing of a super boss is on the field yet: its armour and body are not hit.
    if (other.Tag().starts_with("SuperBoss")) return;
    if (other.CompareTag("Apple")) {
        HitApple(other);
        return;
    }
    // Comes before the body lookup, since a clash of weapons needs no RoleBase. A weapon that has
    // already deflected this spear returns false and goes on to the checks below.
    if (Deflect(other)) return;
    if (other.CompareTag("Fireball") || other.CompareTag("WeaponHeadMage")) {
        // Those projectiles handle the meeting themselves.
        if (_isPlayer && _effectBase) _effectBase->HitOther(other, nullptr);
        return;
    }
    if (other.CompareTag("FlickerArea")) return;

    RoleBase* body = other.GetObject()->GetComponentInParent<RoleBase>();
    // A collider with no RoleBase above it is ignored, floors included. The thrower is spared, and
    // the player's spear spares the player, but an enemy's spear can hit other enemies.
    if (!body || body == Role() || (_isPlayer && body->IsPlayer)) return;
    if (other.CompareTag("ProtectiveCover")) {
        if (_isPlayer && _effectBase) _effectBase->HitOther(other, nullptr);
        HapticManager::Instance().Medium();
        return;
    }
    // A piercing spear hits a body once; the player's spears do nothing to bodies outside a
    // running round; and once the enemies are beaten the player can no longer be hurt.
    if (HasHit(*body) || (_isPlayer && !RoundRunning()) || (EnemiesBeaten() && body->IsPlayer)) return;

    // Set before the handlers run, because End and Update read it. CarryOff may clear it again.
    _isAttack = !_isThrough;
    if (other.CompareTag("Person")) {
        // A hit on the trunk pushes twice as hard in End: 1400 against 700 for other parts.
        const int push = other.Name().starts_with("Body") ? 2 : 1;
        End(other, *body, HitPerson(other, *body) == Ending::Killed, push);
        return;
    }
    if (other.CompareTag("Helmet")) {
        HitHelmet(other, *body);
        return;
    }
    // A tag not listed below keeps NotKilled, so an ordinary spear sticks there too. None means
    // the handler has done everything and End is skipped.
    Ending ending = Ending::NotKilled;
    if (other.CompareTag("Shield"))
        ending = HitShield(other, *body);
    else if (other.CompareTag("Floor"))
        ending = HitFloor(other, *body, true);
    else if (other.CompareTag("BowRiderHorse"))
        ending = HitFloor(other, *body, false);
    if (ending != Ending::None) End(other, *body, false, 1);
}

bool WeaponSpear::HitApple(eng::Collider2D& other) {
    RoleBase* owner = Role();
    if (!owner) return false;  // a deflected spear passes an apple by
    // The thrower recovers, whether that is the player or an enemy.
    owner->Recover(-1);
    const eng::Vec3 at = GetObject()->Position();
    GetScene().Destroy(other.GetObject());
    EffectManager::Instance().CreateHitApple(at);
    HapticManager::Instance().Light();
    return true;
}

bool WeaponSpear::Deflect(eng::Collider2D& other) {
    if (!other.CompareTag("Weapon") || _isPlayer) return false;
    eng::Object* weapon = other.GetObject();
    if (std::find(_triggerOnceWeaponList.begin(), _triggerOnceWeaponList.end(), weapon) != _triggerOnceWeaponList.end())
        return false;
    // Sends the spear back the way it came: (-600, 200) becomes (600, -200).
    if (_mineRigidbody2D) _mineRigidbody2D->SetVelocity(_mineRigidbody2D->Velocity() * -1.0f);
    _role.Reset();  // it can now hit anyone, its thrower included
    // Remembered so that a second contact with the same weapon does not turn the spear round
    // again.
    _triggerOnceWeaponList.emplace_back(weapon);
    EffectManager::Instance().CreateHitSpark(GetObject()->Position());
    HapticManager::Instance().Heavy();
    return true;
}

WeaponSpear::Ending WeaponSpear::HitPerson(eng::Collider2D& other, RoleBase& body) {
    eng::Object* part = other.GetObject();
    if (!_isThrough) GetObject()->SetParent(part, true);
    const int baseDamage = _isPlayer && _effectBase ? _effectBase->DamageChange(_damage) : _damage;
    const std::string& name = part->Name();
    // 3 is the head, 2 the trunk, 1 any other part, judged by the start of the part's name; 4
    // replaces it below for a body already dead. The code sets the gold for a kill.
    int code = name.starts_with("Head") ? 3 : name.starts_with("Body") ? 2 : 1;
    const int damage = body.DamageOn(name, baseDamage);
    // Read before Hit, so that the steps below can tell a body that was dead already from one this
    // blow kills.
    const bool corpse = body.IsDead;
    const bool killed = body.Hit(damage, false, true, false, true);

    const eng::Vec2 v = _hitVelocity;
    auto& weapons = WeaponManager::Instance();
    // Comes before the code turns to 4, so a dead body's head still bleeds as a head.
    if (code == 3) weapons.CreateBloodHead(part, BloodPos(), GetObject()->EulerAngles().z);
    // The spray goes against the flight: a spear at (800, -300) throws blood towards (-800, 300).
    weapons.CreateBlood(BloodPos(), eng::Vec3{-v.x, -v.y, 0});
    if (corpse) code = 4;
    const eng::RigidBody2D* first = body.Part(0);
    const eng::Vec3 numberAt = first ? first->GetObject()->Position() : body.GetObject()->Position();
    PromptManager::Instance().CreateHpChange(numberAt, damage, code == 3, false);

    // False for a dead body's head, because its code is 4 by now: no head shot is shown or counted
    // for it.
    const bool liveHead = code == 3;
    if (_isPlayer) {
        if (liveHead) {
            if (StartView::Instance) StartView::Instance->ShowHeadShot();
            if (PlayerMgr::Instance().PlayerContrl) PlayerMgr::Instance().PlayerContrl->MakeHeadShot();
        } else {
            PlayAudio(AudioPlayType::WeaponHitBody);
        }
        auto& data = DataManager::Instance();
        // Gold, the hit signal and the kill counters leave out bodies that were dead before, so
        // nobody is rewarded twice for one enemy.
        if (killed && !corpse) data.HitDeadAddGold(code, StartViewHeadShot2::CurrentCount());
        if (!corpse) weapons.PlayerHit.Emit(&body, liveHead);
        if (body.IsBoss) weapons.AddBossHitWeapon(GetObject());
        if (killed && !corpse) {
            if (liveHead)
                data.AddEnemyCountEnemyCountHeatshot();
            else
                data.AddEnemyCountDefeat();
        }
        if (_effectBase) _effectBase->HitEnemy(other, &body);
        // Needed only for piercing spears: they keep flying and could touch further parts of the
        // same body, which HasHit then rejects.
        if (_isThrough) _attackOnceRoleList.emplace_back(&body);
    } else {
        PlayAudio(liveHead ? AudioPlayType::WeaponHitHead : AudioPlayType::WeaponHitBody);
        if (body.IsPlayer && !killed) PlayAudio(AudioPlayType::PlayerBeHitNoDead);
    }
    HapticManager::Instance().Medium();
    return killed ? Ending::Killed : Ending::NotKilled;
}

// Deals no damage and never reaches End: an ordinary spear bounces off, a piercing one flies on
// without the one-frame pause.
void WeaponSpear::HitHelmet(eng::Collider2D& other, RoleBase& body) {
    if (!_isThrough) BounceOff();
    ProjectileBase::KnockOff(other, _hitVelocity);
    if (_isPlayer && _effectBase) _effectBase->HitOther(other, &body);
    EffectManager::Instance().CreateHitSpark(GetObject()->Position());
    HapticManager::Instance().Heavy();
}

WeaponSpear::Ending WeaponSpear::HitShield(eng::Collider2D& other, RoleBase& body) {
    ProjectileBase::KnockOff(other, _hitVelocity);
    if (_isPlayer && _effectBase) _effectBase->HitOther(other, &body);
    EffectManager::Instance().CreateHitSpark(GetObject()->Position());
    body.HitAction();
    HapticManager::Instance().Heavy();
    // End would pause the spear as well, so None is returned to leave it at a single pause.
    if (_isThrough) {
        DelayMove();
        return Ending::None;
    }
    GetObject()->SetParent(other.GetObject(), true);
    return Ending::NotKilled;
}

WeaponSpear::Ending WeaponSpear::HitFloor(eng::Collider2D& other, RoleBase& body, bool showEffect) {
    if (_isPlayer && _effectBase) _effectBase->HitOther(other, &body);
    if (showEffect) EffectManager::Instance().CreateHitFloor(GetObject()->Position());
    HapticManager::Instance().Light();
    if (_isThrough) {
        DelayMove();
        return Ending::None;
    }
    // Attached to what it struck, so it moves along with it, a horse for example, once Stick has
    // stopped its physics.
    GetObject()->SetParent(other.GetObject(), true);
    return Ending::NotKilled;
}

void WeaponSpear::End(eng::Collider2D& other, RoleBase& body, bool killed, int pushMultiplier) {
    // Copied first because HitEnemyDead may call StopDead, which zeroes _hitVelocity. The push
    // below still gets the speed at contact, while the cut-off test reads the zeroed field.
    const eng::Vec2 velocity = _hitVelocity;
    if (!_isThrough) Stick();
    // A body marked dead earlier is not settled again; it only gets the push.
    if (killed && !body.IsDead) {
        body.SetStatus(true);
        // Enemies killed by either side are reported to EnemyManager, but the cut-off needs the
        // player's spear. The last branch is the player killed by an enemy, which fails the round.
        if (_isPlayer || !body.IsPlayer) {
            EnemyManager::Instance().Dead(&body, true, true);
            if (_isPlayer) {
                if (_effectBase) _effectBase->HitEnemyDead(other, &body);
                if (_hitVelocity.Length() >= kCutOffSpeed) CarryOff(other, body);
            } else {
                PromptManager::Instance().CreatePuzzle(body.GetObject());
            }
        } else if (GameControl::Instance) {
            GameControl::Instance->Fail();
        }
    }
    if (killed) ProjectileBase::PushPart(other.AttachedRigidbody(), velocity, 700.0f * pushMultiplier);
    // Applies to a piercing spear and to one that CarryOff has just set flying again.
    if (!_isAttack) DelayMove();
}

void WeaponSpear::CarryOff(eng::Collider2D& other, RoleBase& body) {
    eng::Object* part = other.GetObject();
    auto* joint = part->GetComponent<eng::HingeJoint2D>();
    body.SetHingeJoint2DDisable(joint);
    if (!joint || !_mineRigidbody2D) return;
    // Takes back what HitPerson, End and Stick did: the spear counts as flying again, with
    // collider and physics on. The body is listed so that its remaining parts are not hit a second
    // time.
    _isAttack = false;
    _attackOnceRoleList.emplace_back(&body);
    SetColliderOn(true);
    _mineRigidbody2D->SetSimulated(true);
    // HitPerson may have hung the spear on this part, so it must be detached before the part
    // becomes its child, or each would be the other's parent.
    GetObject()->SetParent(nullptr, true);
    part->SetParent(GetObject(), true);
    // With collider and physics off, the part simply follows the spear and cannot set off contacts
    // of its own.
    other.SetEnabled(false);
    if (auto* partBody = part->GetComponent<eng::RigidBody2D>()) partBody->SetSimulated(false);
    // A quarter of the speed is lost in the cut: 1300 goes on as 975.
    _mineRigidbody2D->SetVelocity(_hitVelocity * 0.75f);
}
