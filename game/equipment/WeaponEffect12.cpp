/*
 * Brings a bolt down a moment after a charged hit and damages the combatants around it. HitEnemy
 * and HitOther run the base handling, then StartStrike starts the StrikeRole routine, which waits
 * and calls Strike. Strike first gathers the combatants in the circle and only then hits them, so
 * the search is complete before any of them is hurt or thrown.
 */
#include "game/equipment/WeaponEffect12.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Scene.h"
#include "game/bosses/PromptManager.h"
#include "game/enemies/RoleBase.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponEffect12)

namespace {

constexpr float kWait = 0.3f;
constexpr float kBoltLife = 1.2f;
constexpr float kRadius = 150;
constexpr int kDamage = 200;
constexpr float kBlast = 200000;

}  // namespace

void WeaponEffect12::Describe(eng::Fields<WeaponEffect12>& f) {
    f.Inherit<WeaponEffectBase>();
    f.Field("EffectPrefab", &WeaponEffect12::EffectPrefab);
}

void WeaponEffect12::HitEnemy(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    StartStrike(roleBase);
}

void WeaponEffect12::HitOther(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    StartStrike(roleBase);
}

void WeaponEffect12::StartStrike(RoleBase* roleBase) {
    // The bolt lands at FloorObj, so a combatant without one draws no lightning.
    if (!_isHasEffect || !roleBase || !roleBase->FloorObj) return;
    StartRoutine(StrikeRole(roleBase, roleBase->FloorObj, roleBase->FloorObj->Position()));
}

// Everything is taken by value because the routine outlives the call that started it. If the
// combatant or its floor object is gone after the wait, the bolt lands at the point noted when the
// spear hit.
eng::Routine WeaponEffect12::StrikeRole(eng::Ref<RoleBase> role, eng::Ref<eng::Object> floor, eng::Vec3 point) {
    co_await eng::WaitSeconds(kWait);
    // The bolt follows a combatant that moved meanwhile.
    if (role && floor) point = floor->Position();
    Strike(point);
}

void WeaponEffect12::Strike(eng::Vec3 point) {
    CreateVisual(EffectPrefab, point, 0, kBoltLife);
    RoleBase* thrower = Thrower();
    std::vector<RoleBase*> struck;
    for (eng::Collider2D* c : GetScene().Get<eng::PhysicsWorld>().OverlapCircleAll({point.x, point.y}, kRadius)) {
        RoleBase* role = c->GetObject()->GetComponentInParent<RoleBase>();
        if (!role || role == thrower || role->IsPlayer) continue;
        // Several colliders can lead to the same combatant. Without this check one with three
        // colliders in the circle would lose 600 instead of 200.
        if (std::find(struck.begin(), struck.end(), role) != struck.end()) continue;
        struck.push_back(role);
    }
    for (RoleBase* role : struck) {
        const bool killed = role->Hit(kDamage, true, true, false, true);
        // The damage number appears at the first body part, or at the combatant's own object if it
        // has none.
        const eng::RigidBody2D* first = role->Part(0);
        PromptManager::Instance().CreateHpChange(first ? first->GetObject()->Position() : role->GetObject()->Position(),
                                                 kDamage, false, false);
        if (!killed) continue;
        // A combatant already marked dead is not counted as another kill, but its body is still
        // thrown.
        if (!role->IsDead) CountKill(*role);
        role->HitByLightningEffect(point, kBlast);
    }
    HapticManager::Instance().Heavy();
}
