/*
 * Stretches the wave out and hurts the enemies it meets on the way. Start sets the damage and
 * starts the growth, and as the scale rises the collider reaches further and OnTriggerEnter2D
 * handles those it touches. EndGrowth closes this window by clearing _isGrowing and switching the
 * collider off. The thrower must be set through SetRole, or the wave cannot tell him from the
 * others.
 */
#include "game/equipment/WeaponEffect14Special.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/battle/GameControl.h"
#include "game/bosses/PromptManager.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffect2Poison.h"
#include "game/equipment/WeaponEffectBase.h"

ENG_COMPONENT(WeaponEffect14Special)

namespace {

constexpr float kGrowTime = 0.4f;
constexpr eng::Vec3 kFullScale{12, 1.5f, 1};
constexpr int kWaveDamage = 50;

}  // namespace

void WeaponEffect14Special::Describe(eng::Fields<WeaponEffect14Special>& f) {
    f.Inherit<WeaponBase>();
    f.Field("HitEffectPrefabObj", &WeaponEffect14Special::HitEffectPrefabObj);
}

void WeaponEffect14Special::Start() {
    _damage = kWaveDamage;
    GetObject()->SetLocalScale({0, 1, 1});
    // The growth is even: halfway, at 0.2 s, the scale is 6 by 1.25. The callback holds a bare
    // this, so the wave must not be gone before the growth ends.
    eng::DoScale(GetObject(), kFullScale, kGrowTime).SetEase(eng::Ease::Linear).OnComplete([this] { EndGrowth(); });
}

void WeaponEffect14Special::EndGrowth() {
    _isGrowing = false;
    if (auto* collider = GetComponent<eng::Collider2D>()) collider->SetEnabled(false);
}

void WeaponEffect14Special::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!_isGrowing || !other.CompareTag("Person")) return;
    if (!GameControl::Instance || !GameControl::Instance->IsStart) return;
    RoleBase* role = other.GetObject()->GetComponentInParent<RoleBase>();
    if (!role || role->IsPlayer || role == Role()) return;
    // One body can enter with several colliders; only the first costs it the 50 and brings the
    // poison.
    if (std::find(_attackOnceRoleList.begin(), _attackOnceRoleList.end(), role) != _attackOnceRoleList.end()) return;
    _attackOnceRoleList.emplace_back(role);
    const bool killed = role->Hit(_damage, false, true, false, true);
    const eng::RigidBody2D* first = role->Part(0);
    PromptManager::Instance().CreateHpChange(first ? first->GetObject()->Position() : role->GetObject()->Position(),
                                             _damage, false, false);
    // The poison hangs from the second body part and moves with it. A combatant without that part
    // takes the damage but no poison.
    if (eng::RigidBody2D* second = role->Part(1))
        if (eng::Object* poison = WeaponEffectBase::CreateVisual(HitEffectPrefabObj, second->GetObject()->Position(), 0,
                                                                 -1, second->GetObject()))
            if (auto* effect = poison->GetComponent<WeaponEffect2Poison>()) effect->SetEffect(role);
    // Counted only if the combatant is not already marked dead, so one death is not counted twice.
    if (killed && !role->IsDead) WeaponEffectBase::CountKill(*role);
}
