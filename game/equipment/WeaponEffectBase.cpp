/*
 * Holds the default behaviour of a weapon effect and the tools its subclasses share. JudgeEffect
 * sets _isHasEffect and the glow for a throw; the strike hooks then read that flag, and in the
 * base they touch nothing but the glow. A subclass that extends JudgeEffect calls the base first,
 * so that the flag is settled before it acts on it. CountKill and CreateVisual are static and work
 * without an effect instance.
 */
#include "game/equipment/WeaponEffectBase.h"

#include <string>

#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/RoleBase.h"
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
    // Weapon 1 has no guaranteed first show, and a throw outside a running battle does not use it
    // up. The mark goes into the dictionary and also, for weapon 7 say, under the key
    // "WeaponFirstUse7".
    if (Id != 1 && inBattle && catalogue.WeaponFirstUseDic[Id] == 0) {
        // The first throw of a weapon always shows what it can do.
        catalogue.WeaponFirstUseDic[Id] = 1;
        GameEnv::SetInt("WeaponFirstUse" + std::to_string(Id), 1);
        fires = true;
    } else {
        // The upper bound is exclusive, so the roll is 0 to 99: a probability of 30 passes for 0
        // to 29, 0 never fires and 100 always does.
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
    // Losing the effect does not darken a piercing spear: the glow follows IsThrough alone here.
    ShowGlow(IsThrough);
}

void WeaponEffectBase::HitSuperBoss(eng::Collider2D&, SuperBossBase*, int) { KeepGlowOnlyIfThrough(); }
void WeaponEffectBase::HitSuperBossProtect(eng::Collider2D&, SuperBossBase*) {}

// Call it once per death, after Hit has reported the kill, since each call adds gold and a defeat.
void WeaponEffectBase::CountKill(RoleBase& role) {
    auto& data = DataManager::Instance();
    data.HitDeadAddGold(1, 1);
    data.AddEnemyCountDefeat();
    role.SetStatus(true);
    EnemyManager::Instance().Dead(&role, true, true);
}

eng::Object* WeaponEffectBase::CreateVisual(const eng::Template* tmpl, eng::Vec3 pos, float angle, float lifetime,
                                            eng::Object* parent) {
    // Being static, it takes the current scene instead of a component's own; with no scene or no
    // template the caller gets null.
    eng::Scene* scene = eng::Scene::Current();
    if (!tmpl || !scene) return nullptr;
    eng::Object* obj = scene->Instantiate(*tmpl, pos, parent);
    obj->SetEulerAngles({0, 0, angle});
    if (lifetime >= 0) scene->Destroy(obj, lifetime);
    return obj;
}

void WeaponEffectBase::KeepGlowOnlyIfThrough() {
    if (_isHasEffect) ShowGlow(IsThrough);
}

void WeaponEffectBase::ShowGlow(bool show) {
    if (EffectHasObj) EffectHasObj->SetActive(show);
}

WeaponSpear* WeaponEffectBase::Spear() const { return GetComponent<WeaponSpear>(); }

RoleBase* WeaponEffectBase::Thrower() const {
    WeaponSpear* spear = Spear();
    return spear ? spear->Role() : nullptr;
}

eng::Vec3 WeaponEffectBase::SpearPos() const { return GetObject()->Position(); }

float WeaponEffectBase::SpearSpeed() const {
    auto* body = GetComponent<eng::RigidBody2D>();
    // Without a body the speed is 0, and so is a launch force computed from it.
    return body ? body->Velocity().Length() : 0;
}

WeaponSpear* WeaponEffectBase::LaunchSpear(eng::Vec3 pos, float angle, float force, RoleBase* thrower) {
    // A launch point standing in for the thrower's hand, gone once the spear has left it.
    eng::Object* from = GetScene().CreateObject("EffectLaunch");
    from->SetPosition(pos);
    from->SetEulerAngles({0, 0, angle});
    from->SetLocalScale(GetObject()->LossyScale());
    eng::Object* made = WeaponManager::Instance().CreateSpear(from, force, true, thrower, Id);
    GetScene().Destroy(from);
    return made ? made->GetComponent<WeaponSpear>() : nullptr;
}
