#include "game/enemies/RoleBase.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/WeaponBase.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/bosses/PromptManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/RoleControlBase.h"
#include "game/enemies/SwordmanGoldControl.h"
#include "game/screens/StartView.h"

ENG_COMPONENT(RoleBase)

void RoleBase::Describe(eng::Fields<RoleBase>& f) {
    f.Field("HurtRatio", &RoleBase::HurtRatio)
        .Field("WeaponTrans", &RoleBase::WeaponTrans)
        .Field("FloorObj", &RoleBase::FloorObj)
        .Field("AppleObj", &RoleBase::AppleObj)
        .Field("ApplePosTrans1", &RoleBase::ApplePosTrans1)
        .Field("ApplePosTrans2", &RoleBase::ApplePosTrans2)
        .Field("HingeJoint2DArray", &RoleBase::HingeJoint2DArray)
        .Field("Rigidbody2DArray", &RoleBase::Rigidbody2DArray)
        .Field("FaceSrArray", &RoleBase::FaceSrArray)
        .Field("EnemyType", &RoleBase::EnemyType)
        .Field("IsBoss", &RoleBase::IsBoss)
        .Field("IsPlayer", &RoleBase::IsPlayer)
        .Field("MinEulerAngle", &RoleBase::MinEulerAngle)
        .Field("MaxEulerAngle", &RoleBase::MaxEulerAngle);
}

void RoleBase::Awake() {
    RegisterMessage("ReleaseWeapon", &RoleBase::ReleaseWeapon);
    RegisterMessage("ShowSoul", &RoleBase::ShowSoul);
    // The hit animation ends on this: nothing else returns the face to normal.
    RegisterMessage("FaceNormal", [this] { ChangeFace(FaceEnum::Normal); });
    InitBody();
}

void RoleBase::InitBody() {
    SetHp(100);
    SetStatus(false);
    ChangeFace(FaceEnum::Normal);
}

void RoleBase::Start() { OnStart(); }

bool RoleBase::IsFullHp() const { return _hp == _maxHp; }

bool RoleBase::IsBelowHalfHp() const {
    return _maxHp > 0 && static_cast<float>(_hp) / static_cast<float>(_maxHp) <= 0.5f;
}

void RoleBase::OnStart() {
    // The limbs on joints 1 to 4 are covered by the torso while alive: blows land elsewhere.
    for (int i = 1; i <= 4 && i < static_cast<int>(HingeJoint2DArray.size()); ++i) {
        eng::HingeJoint2D* joint = HingeJoint2DArray[i].Get();
        if (!joint) continue;
        for (auto* c : joint->GetObject()->GetComponents<eng::Collider2D>()) c->SetEnabled(false);
    }
}

void RoleBase::SetHp(int hp) {
    _maxHp = hp;
    _hp = hp;
}

float RoleBase::HurtRatioOf(std::string_view partName) const {
    if (partName.starts_with("Head")) return HurtRatio.x;
    if (partName.starts_with("Body")) return HurtRatio.y;
    return HurtRatio.z;
}

int RoleBase::DamageOn(std::string_view partName, int baseDamage) const {
    return static_cast<int>(static_cast<float>(baseDamage) * HurtRatioOf(partName));
}

eng::RigidBody2D* RoleBase::Part(int index) const {
    if (index < 0 || index >= static_cast<int>(Rigidbody2DArray.size())) return nullptr;
    return Rigidbody2DArray[index].Get();
}

RoleControlBase* RoleBase::Control() const { return GetComponent<RoleControlBase>(); }

bool RoleBase::Hit(int damage, bool IsPlayer, bool isPlayHitAction, bool isSmallShake, bool isShake) {
    // Nothing left to take: no sound, no reaction.
    if (_hp <= 0) return true;
    if (!IsDead && isPlayHitAction && AudioManager::Instance) {
        AudioPlayType sound = AudioPlayType::EnemyBeHitDead;
        if (this->IsPlayer) sound = AudioPlayType::PlayerBeHitNoDead;
        else if (EnemyType == ::EnemyType::Wolfman) sound = AudioPlayType::WolfmanBeHit;
        AudioManager::Instance->PlayAudio(sound);
    }
    damage = std::min(damage, _hp);
    _hp -= damage;
    if (IsBoss && StartView::Instance && _maxHp > 0)
        StartView::Instance->ChangeBossHp(static_cast<float>(_hp) / static_cast<float>(_maxHp));
    if (damage >= 1 && EnemyManager::Exists() && EnemyManager::Instance().IsGoldLevel())
        if (auto* gold = GetComponent<SwordmanGoldControl>()) gold->GiveGold(static_cast<float>(damage) / static_cast<float>(_maxHp));
    if (isPlayHitAction && _hp > 0) HitAction();
    if (this->IsPlayer && isShake && GameManager::Instance) {
        if (isSmallShake) GameManager::Instance->CameraShakeSmall();
        else GameManager::Instance->CameraShake();
    }
    return _hp <= 0;
}

void RoleBase::HitAction() {
    if (IsDead) return;
    if (auto* animator = GetComponent<eng::Animator>()) {
        animator->SetEnabled(true);
        animator->SetTrigger("hit");
    }
    if (RoleControlBase* control = Control()) control->HitAction();
    ChangeFace(FaceEnum::Hit);
}

void RoleBase::ChangeFace(FaceEnum face) {
    if (IsBoss || FaceSrArray.empty()) return;
    for (int i = 0; i < static_cast<int>(FaceSrArray.size()); ++i)
        if (eng::SpriteRenderer* sr = FaceSrArray[i].Get()) sr->SetEnabled(i == static_cast<int>(face));
}

void RoleBase::SetStatus(bool isDead) {
    IsDead = isDead;
    for (auto& joint : HingeJoint2DArray)
        if (joint) joint->SetEnabled(isDead);
    for (auto& part : Rigidbody2DArray) {
        if (!part) continue;
        part->SetBodyType(isDead ? eng::BodyType::Dynamic : eng::BodyType::Kinematic);
        if (auto* collider = part->GetComponent<eng::Collider2D>()) {
            collider->SetIsTrigger(false);
            if (isDead) collider->SetEnabled(true);
        }
    }
    if (isDead) LetOverlappingPartsPass();
    if (!isDead) {
        if (WeaponTrans)
            if (auto* body = WeaponTrans->GetComponent<eng::RigidBody2D>()) body->SetBodyType(eng::BodyType::Kinematic);
        return;
    }
    if (WeaponTrans) {
        WeaponTrans->SetActive(true);
        ReparentToPart(WeaponTrans.Get(), 3);
        Invoke("ReleaseWeapon", GetScene().GameplayRandom().Range(0.1f, 0.3f));
    }
    if (AppleObj && AppleObj->ActiveSelf()) {
        AppleObj->SetParent(GetObject(), true);
        if (auto* body = AppleObj->GetComponent<eng::RigidBody2D>()) body->SetBodyType(eng::BodyType::Dynamic);
    }
    if (auto* animator = GetComponent<eng::Animator>()) animator->SetEnabled(false);
    ChangeFace(FaceEnum::Dead);
    Invoke("ShowSoul", 0.8f);
    if (RoleControlBase* control = Control()) control->RoleDeadAction();
}

// Parts drawn over each other (both arms hang from the shoulder, both legs from the hip) can
// never be pushed apart while their joints hold them: left to collide, they would push at each
// other for as long as the body lies there, and it would never come to rest. Parts joined to
// each other already pass through each other; the rest still collide.
void RoleBase::LetOverlappingPartsPass() {
    std::vector<eng::Collider2D*> parts;
    for (auto& part : Rigidbody2DArray)
        if (auto* collider = part ? part->GetComponent<eng::Collider2D>() : nullptr; collider && collider->IsActiveAndEnabled())
            parts.push_back(collider);
    auto hinged = [](eng::Collider2D* a, eng::Collider2D* b) {
        auto* joint = a->GetComponent<eng::HingeJoint2D>();
        return joint && joint->ConnectedBody() == b->AttachedRigidbody();
    };
    eng::PhysicsWorld& physics = GetScene().Get<eng::PhysicsWorld>();
    for (std::size_t i = 0; i < parts.size(); ++i)
        for (std::size_t j = i + 1; j < parts.size(); ++j)
            if (!hinged(parts[i], parts[j]) && !hinged(parts[j], parts[i]) && physics.Overlaps(*parts[i], *parts[j]))
                physics.IgnoreCollision(*parts[i], *parts[j]);
}

void RoleBase::ReparentToPart(eng::Object* obj, int partIndex) {
    if (eng::RigidBody2D* part = Part(partIndex)) obj->SetParent(part->GetObject(), true);
}

void RoleBase::Turn(eng::Object* obj, float angle) {
    if (!obj) return;
    const eng::Vec3 e = obj->LocalEulerAngles();
    obj->SetLocalEulerAngles({e.x, e.y, angle});
}

void RoleBase::TurnClamped(eng::Object* obj, float angle) { Turn(obj, std::clamp(angle, MinEulerAngle, MaxEulerAngle)); }

void RoleBase::Drop(eng::Object* obj, int partIndex) {
    if (!obj) return;
    eng::RigidBody2D* part = Part(partIndex);
    const eng::Vec2 velocity = part ? part->Velocity() : eng::Vec2{};
    obj->SetParent(nullptr, true);
    if (auto* body = obj->GetComponent<eng::RigidBody2D>()) {
        body->SetBodyType(eng::BodyType::Dynamic);
        body->SetVelocity(velocity);
    }
    GetScene().Destroy(obj, 6);
}

void RoleBase::DropHeld(eng::Ref<eng::Object>& held, int partIndex) {
    if (!held) return;
    Drop(held.Get(), partIndex);
    held.Reset();
}

void RoleBase::ReleaseWeapon() {
    if (!WeaponTrans) return;
    eng::Object* weapon = WeaponTrans.Get();
    Drop(weapon, 3);
    if (auto* line = weapon->GetComponent<eng::LineRenderer>()) line->SetEnabled(false);
    if (eng::Object* line = weapon->FindChild("Line")) line->SetActive(false);
    WeaponTrans.Reset();
}

void RoleBase::SetHingeJoint2DDisable(eng::HingeJoint2D* hj2d) {
    if (!hj2d) return;
    hj2d->SetEnabled(false);
    if (hj2d->GetObject()->Name().starts_with("Head"))
        if (eng::RigidBody2D* neck = Part(1)) WeaponManager::Instance().CreateBloodHeadBroken(neck->GetObject());
}

void RoleBase::PushPartsFrom(eng::Vec3 pos, float force) {
    for (auto& part : Rigidbody2DArray) {
        if (!part) continue;
        const eng::Vec3 at = part->GetObject()->Position();
        const eng::Vec2 dir = eng::Vec2{at.x - pos.x, at.y - pos.y}.Normalized();
        part->AddForce(dir * force);
    }
}

void RoleBase::HitByFireBall(eng::Vec3 pos, float force) {
    IsDead = Hit(_maxHp, false, true, false, true);
    for (auto& joint : HingeJoint2DArray)
        if (joint) joint->SetEnabled(false);
    for (auto& part : Rigidbody2DArray) {
        if (!part) continue;
        part->SetBodyType(eng::BodyType::Dynamic);
        if (auto* collider = part->GetComponent<eng::Collider2D>()) {
            collider->SetIsTrigger(false);
            collider->SetEnabled(true);
        }
    }
    PushPartsFrom(pos, force);
    Invoke("ReleaseWeapon", 0.1f);
    if (AppleObj && AppleObj->ActiveSelf())
        if (auto* body = AppleObj->GetComponent<eng::RigidBody2D>()) body->SetBodyType(eng::BodyType::Dynamic);
    if (auto* animator = GetComponent<eng::Animator>()) animator->SetEnabled(false);
}

void RoleBase::HitByLightningEffect(eng::Vec3 pos, float force) {
    eng::Random& random = GetScene().GameplayRandom();
    const int n = random.Range(3, 7);
    const int count = static_cast<int>(HingeJoint2DArray.size());
    int disabled = 0;
    for (int i = 0; i < count; ++i) {
        const int remaining = count - i;
        bool keep = disabled >= n;
        // Skip this one only while the rest can still make up the number.
        if (!keep && remaining > n - disabled && random.Range(0, 100) >= 50) keep = true;
        if (!keep) {
            if (HingeJoint2DArray[i]) HingeJoint2DArray[i]->SetEnabled(false);
            ++disabled;
        }
    }
    PushPartsFrom(pos, force);
}

void RoleBase::Recover(int hp) {
    if (IsDead) return;
    const int missing = _maxHp - _hp;
    if (missing > 0) {
        const int gain = hp < 0 ? missing : std::min(hp, missing);
        _hp += gain;
        ShowHpGain(gain);
    }
    // Spears stuck in the body fall away with the wounds.
    for (WeaponBase* weapon : GetObject()->GetComponentsInChildren<WeaponBase>(true))
        if (weapon->GetObject() != GetObject()) GetScene().Destroy(weapon->GetObject());
    if (!HingeJoint2DArray.empty() && HingeJoint2DArray[0])
        if (eng::Object* blood = HingeJoint2DArray[0]->GetObject()->FindChild("BloodHead")) GetScene().Destroy(blood);
    EffectManager::Instance().CreateRecover(GetObject());
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SkillHitSuckBlood);
}

void RoleBase::RecoverHp(int hp) {
    if (hp <= 0) return;
    const int before = _hp;
    _hp = std::min(_hp + hp, _maxHp);
    ShowHpGain(_hp - before);
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SkillHitSuckBlood);
}

void RoleBase::ShowHpGain(int gain) {
    if (eng::RigidBody2D* part = Part(0)) PromptManager::Instance().CreateHpChange(part->GetObject()->Position(), gain, false, true);
}

void RoleBase::ShowSoul() {
    if (eng::RigidBody2D* part = Part(1)) EffectManager::Instance().CreateEnemyDeadSoul(part->GetObject()->Position());
}
