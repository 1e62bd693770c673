/*
 * Wears down one combatant over time. SetEffect stores the target and starts the clock, Update
 * calls Tick once for each second passed until kTicks are used up and then destroys its own
 * object, and Tick deals the damage, settles a death and shows the number.
 */
#include "game/equipment/WeaponEffect2Poison.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameControl.h"
#include "game/bosses/PromptManager.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

ENG_COMPONENT(WeaponEffect2Poison)

namespace {

constexpr int kTicks = 5;
constexpr int kTickDamage = 10;

}  // namespace

void WeaponEffect2Poison::SetEffect(RoleBase* role) {
    _roleBase = role;
    _effectTime = GetScene().GetClock().Time();
    _effectCount = 0;
    _isEffecting = true;
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SkillHitBurn);
}

void WeaponEffect2Poison::Update() {
    if (!_isEffecting || GetScene().GetClock().Time() - _effectTime < 1) return;
    Tick();
    // Stepping by 1 instead of taking the current time keeps the ticks from drifting: started at
    // 10.0, a frame at 11.3 ticks and the next tick is due at 12.0.
    _effectTime += 1;
    // Counted even when Tick did nothing, so the effect also ends on a dead target or outside a
    // battle.
    if (++_effectCount < kTicks) return;
    _isEffecting = false;
    GetObject()->SetActive(false);
    GetScene().Destroy(GetObject());
}

void WeaponEffect2Poison::Tick() {
    if (!GameControl::Instance || !GameControl::Instance->IsStart) return;
    RoleBase* role = _roleBase.Get();
    if (!role || role->IsDead) return;
    if (role->Hit(kTickDamage, !role->IsPlayer, false, false, false)) {
        if (role->IsPlayer) {
            role->SetStatus(true);
            GameControl::Instance->Fail();
        } else {
            WeaponEffectBase::CountKill(*role);
        }
    }
    const eng::RigidBody2D* first = role->Part(0);
    const eng::Vec3 at = first ? first->GetObject()->Position() : role->GetObject()->Position();
    PromptManager::Instance().CreateHpChange(at, kTickDamage, false, false);
}
