/*
 * Flies an arrow from launch to its first real hit and settles what that hit does. Init launches
 * it hidden, Update turns it along its velocity, and OnTriggerEnter2D sorts contacts by tag.
 * Apples, deflections and covers return before _isAttack is set; once it is set, one hit is
 * resolved and later contacts are ignored. HitPerson deals damage and rewards, HitHelmet lets the
 * arrow drop, and the remaining hits end in Hold, which fixes it to what it struck.
 */
#include "game/enemies/WeaponArrow.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/bosses/PromptManager.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/screens/StartView.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponArrow)

namespace {

constexpr float kRadToDeg = 57.29577951f;

float AngleBetween(eng::Vec2 a, eng::Vec2 b) {
    const float la = a.Length(), lb = b.Length();
    if (la == 0 || lb == 0) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN, hence the clamp.
    return std::acos(std::clamp(eng::Vec2::Dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRadToDeg;
}

void PlayAudio(AudioPlayType type) {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(type);
}

}  // namespace

void WeaponArrow::Describe(eng::Fields<WeaponArrow>& f) {
    f.Inherit<WeaponBase>();
    f.Field("TrailObj", &WeaponArrow::TrailObj);
}

void WeaponArrow::Init(float force, bool isPlayer, RoleBase* role) {
    // The arrow flies along its own negative x axis; Orient measures from the same direction.
    Launch(force, isPlayer, role, GetObject()->LocalRotation().Rotate({-1, 0, 0}));
    // Shown a moment after it leaves the bow, so it never flashes at the thrower's feet.
    for (auto& child : GetObject()->Children()) child->SetActive(false);
    Invoke(&WeaponArrow::ShowChildren, 0.05f);
}

void WeaponArrow::ShowChildren() {
    for (auto& child : GetObject()->Children()) child->SetActive(true);
    ShowTrail(false);
    Invoke(&WeaponArrow::ShowTrailLater, 0.05f);
}

// Runs about 0.1 s after launch; an arrow that has already hit keeps its trail off.
void WeaponArrow::ShowTrailLater() { ShowTrail(!_isAttack); }

void WeaponArrow::ShowTrail(bool show) {
    if (TrailObj) TrailObj->SetActive(show);
}

void WeaponArrow::Update() {
    if (FallsUnderGravity()) RestoreGravity();
    if (!_isAttack) Orient();
}

void WeaponArrow::Orient() {
    const eng::Vec2 v = Velocity();
    if (v.x == 0 && v.y == 0) return;
    const float a = AngleBetween(v, {-1, 0});
    // acos gives no sign, so b tells up from down: for (-1, 1), a is 45 and b is 135, which turns
    // the arrow by -45 and points its negative x up and left.
    const float b = AngleBetween(v, {0, -1});
    GetObject()->SetLocalEulerAngles({0, 0, b > 90 ? -a : a});
}

void WeaponArrow::OnTriggerEnter2D(eng::Collider2D& other) {
    if (_isAttack) return;
    // Read before HitHelmet or Hold halts the arrow, as knocks and pushes need the flight
    // velocity.
    const eng::Vec2 v = Velocity();
    if (other.CompareTag("Apple")) {
        EatApple(other);
        return;
    }
    if (Deflect(other, _triggerOnceWeaponList)) return;
    if (other.CompareTag("FlickerArea")) return;
    if (other.CompareTag("ProtectiveCover")) {
        HapticManager::Instance().Medium();  // the cover deals with the arrow
        return;
    }
    RoleBase* body = BodyOf(other);
    if (!body || body == Role() || (EnemiesBeaten() && body->IsPlayer)) return;

    _isAttack = true;
    const bool wasAlive = !body->IsDead;
    bool killed = false;
    int push = 1;
    if (other.CompareTag("Person")) {
        killed = HitPerson(other, *body, push);
    } else if (other.CompareTag("Helmet")) {
        HitHelmet(other, v);
        return;
    } else if (other.CompareTag("Shield")) {
        KnockOff(other, v);
        EffectManager::Instance().CreateHitSpark(GetObject()->Position());
        body->HitAction();
        HapticManager::Instance().Heavy();
    } else if (other.CompareTag("Floor")) {
        EffectManager::Instance().CreateHitFloor(GetObject()->Position());
        HapticManager::Instance().Light();
    }
    eng::RigidBody2D* part = other.AttachedRigidbody();
    Hold(other, v);
    if (!killed) return;
    RecordKill(*body, wasAlive, false);
    // A kill through the torso pushes twice as hard: 200 times the velocity instead of 100.
    PushPart(part, v, 100.0f * push);
}

bool WeaponArrow::HitPerson(eng::Collider2D& other, RoleBase& body, int& push) {
    eng::Object* part = other.GetObject();
    const std::string& name = part->Name();
    // Only the start of the name counts: 3 for a head, 2 for a body, 1 for anything else.
    const int code = name.starts_with("Head") ? 3 : name.starts_with("Body") ? 2 : 1;
    push = code == 2 ? 2 : 1;
    // Taken before Hit can change it: gold, the head-shot mark and the kill counts need a body
    // that was alive.
    const bool wasAlive = !body.IsDead;
    const int damage = body.DamageOn(name, _damage);
    auto& weapons = WeaponManager::Instance();
    if (code == 3) weapons.CreateBloodHead(part, GetObject()->Position(), GetObject()->EulerAngles().z);
    const bool killed = body.Hit(damage, false, true, false, true);
    const eng::Vec2 v = Velocity();
    // Negated, so the blood sprays back against the flight.
    weapons.CreateBlood(GetObject()->Position(), eng::Vec3{-v.x, -v.y, 0});
    const bool mark = code == 3 && wasAlive;
    PlayAudio(mark ? AudioPlayType::WeaponHitHead : AudioPlayType::WeaponHitBody);
    const eng::RigidBody2D* first = body.Part(0);
    PromptManager::Instance().CreateHpChange(first ? first->GetObject()->Position() : body.GetObject()->Position(),
                                             damage, mark, false);
    if (_isPlayer) {
        if (mark && StartView::Instance) StartView::Instance->ShowHeadShot();
        auto& data = DataManager::Instance();
        if (killed && wasAlive) data.HitDeadAddGold(code, 1);
        if (body.IsBoss) weapons.AddBossHitWeapon(GetObject());
        if (killed && wasAlive) {
            if (mark)
                data.AddEnemyCountEnemyCountHeatshot();
            else
                data.AddEnemyCountDefeat();
        }
    } else if (body.IsPlayer && !killed) {
        PlayAudio(AudioPlayType::PlayerBeHitNoDead);
    }
    HapticManager::Instance().Medium();
    return killed;
}

void WeaponArrow::HitHelmet(eng::Collider2D& other, eng::Vec2 velocity) {
    ShowTrail(false);
    SetColliderOn(false);
    if (_mineRigidbody2D) {
        // Flight speed is cleared so the backward force starts from rest: a velocity of (-100, 0)
        // gives a force of (500, 0).
        _mineRigidbody2D->SetVelocity({});
        _mineRigidbody2D->AddForce(velocity * -5.0f);  // it falls away
    }
    KnockOff(other, velocity);
    EffectManager::Instance().CreateHitSpark(GetObject()->Position());
    HapticManager::Instance().Heavy();
}

void WeaponArrow::Hold(eng::Collider2D& other, eng::Vec2 velocity) {
    // Sinks the arrow in by 0.005 s of flight, 5 units at a speed of 1000.
    GetObject()->SetPosition(GetObject()->Position() + eng::Vec3{velocity.x, velocity.y, 0} * 0.005f);
    GetObject()->SetParent(other.GetObject(), true);
    ShowTrail(false);
    SetColliderOn(false);
    // Physics lets go so the arrow moves with its new parent alone.
    if (_mineRigidbody2D) _mineRigidbody2D->SetSimulated(false);
}
