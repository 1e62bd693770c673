#include "game/equipment/WeaponEffectBase.h"

#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/battle/GameControl.h"
#include "game/core/GameEnv.h"
#include "game/equipment/EquipmentDataManager.h"

ENG_COMPONENT(WeaponEffectBase)

void WeaponEffectBase::Describe(eng::Fields<WeaponEffectBase>& f) {
    f.Field("Id", &WeaponEffectBase::Id);
    f.Field("EffectHasObj", &WeaponEffectBase::EffectHasObj);
    f.Field("IsThrough", &WeaponEffectBase::IsThrough);
}

void WeaponEffectBase::JudgeEffect() {
    auto& catalogue = EquipmentDataManager::Instance();
    const bool inBattle = GameControl::Instance && GameControl::Instance->IsStart;
    bool fires = false;
    if (Id != 1 && inBattle && catalogue.WeaponFirstUseDic[Id] == 0) {
        // The first throw of a weapon always shows what it can do.
        catalogue.WeaponFirstUseDic[Id] = 1;
        GameEnv::SetInt("WeaponFirstUse" + std::to_string(Id), 1);
        fires = true;
    } else {
        fires = GetScene().GameplayRandom().Range(0, 100) < catalogue.GetOneWeaponEffectProbability(Id, -1);
    }
    _isHasEffect = fires;
    ShowGlow(fires);
}

int WeaponEffectBase::DamageChange(int damage) { return damage; }

void WeaponEffectBase::HitEnemy(eng::Collider2D&, RoleBase*) { KeepGlowOnlyIfThrough(); }
void WeaponEffectBase::HitEnemyDead(eng::Collider2D&, RoleBase*) {}
void WeaponEffectBase::HitOther(eng::Collider2D&, RoleBase*) { KeepGlowOnlyIfThrough(); }

void WeaponEffectBase::SetNotEffect() {
    _isHasEffect = false;
    ShowGlow(IsThrough);
}

void WeaponEffectBase::HitSuperBoss(eng::Collider2D&, SuperBossBase*, int) { KeepGlowOnlyIfThrough(); }
void WeaponEffectBase::HitSuperBossProtect(eng::Collider2D&, SuperBossBase*) {}

void WeaponEffectBase::KeepGlowOnlyIfThrough() {
    if (_isHasEffect) ShowGlow(IsThrough);
}

void WeaponEffectBase::ShowGlow(bool show) {
    if (EffectHasObj) EffectHasObj->SetActive(show);
}
