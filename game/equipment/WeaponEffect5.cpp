/*
 * Pays gold for a strike: both hooks ignore their arguments and end in GiveGold, which does
 * nothing unless this throw's effect fired.
 */
#include "game/equipment/WeaponEffect5.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/bosses/PromptManager.h"
#include "game/core/DataManager.h"

ENG_COMPONENT(WeaponEffect5)

namespace {

constexpr int kGold = 2;

}  // namespace

void WeaponEffect5::HitEnemy(eng::Collider2D&, RoleBase*) { GiveGold(); }
void WeaponEffect5::HitSuperBoss(eng::Collider2D&, SuperBossBase*, int) { GiveGold(); }

void WeaponEffect5::GiveGold() {
    if (!_isHasEffect) return;
    // The base hooks are not called, so the glow goes out here even on a piercing spear.
    ShowGlow(false);
    DataManager::Instance().ChangeGold(kGold);
    PromptManager::Instance().CreateAddGold2(kGold, SpearPos());
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SkillHitGold);
}
