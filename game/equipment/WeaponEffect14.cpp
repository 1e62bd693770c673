/*
 * Lets a charged throw release a wave where the spear strikes. JudgeEffect charges the spear when
 * the player's IsTriggerSpecialEffect is set, lights its glow and calls the player's DoOnceAttack.
 * The hit handlers then run the base handling and call ReleaseWave, which does nothing for an
 * uncharged spear.
 */
#include "game/equipment/WeaponEffect14.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponSpear.h"
#include "game/equipment/WeaponEffect14Special.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(WeaponEffect14)

namespace {

constexpr float kWaveLife = 3;

}  // namespace

void WeaponEffect14::Describe(eng::Fields<WeaponEffect14>& f) {
    f.Inherit<WeaponEffectBase>();
    f.Field("EffectPrefab", &WeaponEffect14::EffectPrefab);
}

void WeaponEffect14::JudgeEffect() {
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get();
    if (!player || !player->IsTriggerSpecialEffect) return;
    _isHasEffect = true;
    ShowGlow(true);
    player->DoOnceAttack();
}

void WeaponEffect14::HitEnemy(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitEnemy(other, roleBase);
    ReleaseWave();
}

void WeaponEffect14::HitOther(eng::Collider2D& other, RoleBase* roleBase) {
    WeaponEffectBase::HitOther(other, roleBase);
    // The struck thing may belong to no combatant, and then no wave comes.
    if (roleBase) ReleaseWave();
}

void WeaponEffect14::HitSuperBoss(eng::Collider2D& other, SuperBossBase* bossBase, int damage) {
    WeaponEffectBase::HitSuperBoss(other, bossBase, damage);
    ReleaseWave();
}

void WeaponEffect14::HitSuperBossProtect(eng::Collider2D& other, SuperBossBase* bossBase) {
    WeaponEffectBase::HitSuperBossProtect(other, bossBase);
    ReleaseWave();
}

void WeaponEffect14::ReleaseWave() {
    if (!_isHasEffect) return;
    // The wave takes the spear's angle, so it stretches along the line of the throw. Its 3 s of
    // life leave ample time for the 0.4 s of growth.
    eng::Object* wave = CreateVisual(EffectPrefab, SpearPos(), GetObject()->EulerAngles().z, kWaveLife);
    if (auto* special = wave ? wave->GetComponent<WeaponEffect14Special>() : nullptr)
        special->SetRole(Thrower());
    HapticManager::Instance().Heavy();
}
