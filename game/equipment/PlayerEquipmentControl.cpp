/*
 * Puts the held weapon, helmet and shield on the player by creating template instances under three
 * holder points. Each Change method clears away the current piece, drops its reference and then
 * builds the new one. Helmets and shields share Wear, which gives them their hits from the config
 * tables, while the weapon is a plain object without a hit count.
 */
#include "game/equipment/PlayerEquipmentControl.h"

#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/bosses/EffectManager.h"
#include "game/equipment/EquipmentBase.h"
#include "game/equipment/EquipmentConfigData.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/EquipmentResManager.h"

ENG_COMPONENT(PlayerEquipmentControl)

void PlayerEquipmentControl::Describe(eng::Fields<PlayerEquipmentControl>& f) {
    f.Field("WeaponTrans", &PlayerEquipmentControl::WeaponTrans)
        .Field("HelmetTrans", &PlayerEquipmentControl::HelmetTrans)
        .Field("ShieldTrans", &PlayerEquipmentControl::ShieldTrans)
        .Field("WeaponTransDataArray", &PlayerEquipmentControl::WeaponTransDataArray);
}

void PlayerEquipmentControl::ChangeWeapon(int id) {
    if (_weaponObj) GetScene().Destroy(_weaponObj.Get());
    _weaponObj.Reset();
    if (!WeaponTrans) return;
    // Each entry packs a placement into one vector: x and y are the position, z the rotation about
    // the z axis. An id without an entry leaves the holder where the previous weapon put it.
    if (id >= 1 && id <= static_cast<int>(WeaponTransDataArray.size())) {
        const eng::Vec3 at = WeaponTransDataArray[id - 1];
        WeaponTrans->SetLocalPosition({at.x, at.y, 0});
        WeaponTrans->SetLocalEulerAngles({0, 0, at.z});
    }
    const eng::Template* tmpl = EquipmentResManager::Instance().GetWeaponShow(id);
    if (!tmpl) {
        spdlog::warn("weapon {} has no held look: the player holds nothing", id);
        return;
    }
    eng::Object* shown = GetScene().Instantiate(*tmpl, WeaponTrans.Get());
    shown->SetLayer(GetObject()->Layer());
    _weaponObj = shown;
}

void PlayerEquipmentControl::ChangeHelmet(int id) {
    // A helmet already knocked off flies out its own time. One taken off first gives the head
    // back its contact area, which it had closed.
    if (_helmet && !_helmet->IsDestroy) {
        // This has to come before Destroy, because the helmet reaches the head through its
        // parents.
        _helmet->SetHitCount(0, true);
        GetScene().Destroy(_helmet->GetObject());
    }
    _helmet.Reset();
    // An id of 0 or less takes the helmet off and puts nothing in its place.
    if (id <= 0) return;
    _helmet = Wear(EquipmentResManager::Instance().GetHelmet(id), HelmetTrans.Get(),
                   EquipmentDataManager::Instance().GetHelmetConfigData(id).ProtectCount);
}

void PlayerEquipmentControl::ChangeShield(int id) {
    // A hoop whose ring is out counts as put away, yet it is still worn: it goes too.
    if (_shield && (IsHasShield() || IsOnHolder(_shield.Get(), ShieldTrans.Get()))) GetScene().Destroy(_shield->GetObject());
    _shield.Reset();
    if (id <= 0) return;
    _shield = Wear(EquipmentResManager::Instance().GetShield(id), ShieldTrans.Get(),
                   EquipmentDataManager::Instance().GetShieldConfigData(id).BraveHits);
}

EquipmentBase* PlayerEquipmentControl::Wear(const eng::Template* tmpl, eng::Object* mount, int hitCount) {
    if (!tmpl || !mount) {
        spdlog::warn("a piece without its template or holder point is not worn");
        return nullptr;
    }
    eng::Object* piece = GetScene().Instantiate(*tmpl, mount);
    // The piece takes the player's layer in place of the one its template gave it.
    piece->SetLayer(GetObject()->Layer());
    auto* worn = piece->GetComponent<EquipmentBase>();
    if (!worn) {
        spdlog::error("template {} is no worn piece", tmpl->name);
        // The instance is already in the scene, so it has to be removed when it cannot be worn.
        GetScene().Destroy(piece);
        return nullptr;
    }
    // Set once the piece hangs from its mount: a Helmet walks up from there to close the head's
    // contact area.
    worn->SetHitCount(hitCount, true);
    return worn;
}

bool PlayerEquipmentControl::IsOnHolder(const EquipmentBase* piece, const eng::Object* holder) const {
    return piece && holder && piece->GetObject()->Parent() == holder;
}

bool PlayerEquipmentControl::IsHasShield() const { return _shield && !_shield->IsDestroy; }

void PlayerEquipmentControl::HitShield() {
    if (!IsHasShield()) return;
    // Read before HitFly, which may move the piece, so that the spark appears where the shield was
    // struck.
    const eng::Vec3 at = _shield->GetObject()->Position();
    _shield->HitFly(eng::Vec2{-1, -1} * 1000.0f);
    EffectManager::Instance().CreateHitSpark(at);
}

void PlayerEquipmentControl::ShowOrHideEffect(bool isVisible) {
    if (!_weaponObj) return;
    eng::Object* weapon = _weaponObj.Get();
    // The two children swap: true hides child 0 and shows child 1, false does the reverse. The
    // counts are checked apart, so a weapon with one child just has that one toggled. A weapon put
    // in hand later starts from its template's own state.
    if (weapon->ChildCount() > 0) weapon->Child(0)->SetActive(!isVisible);
    if (weapon->ChildCount() > 1) weapon->Child(1)->SetActive(isVisible);
}
