#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
struct Template;
}
class EquipmentBase;

// Puts the player's held weapon, helmet and shield on the character, at its holder points.
// The pieces take the hit counts of their table rows; a new battle builds fresh ones.
class PlayerEquipmentControl : public eng::Component {
public:
    eng::Ref<eng::Object> WeaponTrans;
    eng::Ref<eng::Object> HelmetTrans;
    eng::Ref<eng::Object> ShieldTrans;
    // Per weapon id from 1: where the held weapon sits, (x, y) and its angle in degrees.
    std::vector<eng::Vec3> WeaponTransDataArray;

    void ChangeWeapon(int id);
    void ChangeHelmet(int id);
    void ChangeShield(int id);

    // A worn shield that still protects.
    bool IsHasShield() const;
    // A melee blow lands on the shield.
    void HitShield();
    // The held weapon's charged look (its second child) or its plain one (its first).
    void ShowOrHideEffect(bool isVisible);

    EquipmentBase* Helmet() const { return _helmet.Get(); }
    EquipmentBase* Shield() const { return _shield.Get(); }
    eng::Object* WeaponObj() const { return _weaponObj.Get(); }

    static void Describe(eng::Fields<PlayerEquipmentControl>& f);

private:
    EquipmentBase* Wear(const eng::Template* tmpl, eng::Object* mount, int hitCount);
    // Still on its holder point: neither knocked off nor flying.
    bool IsOnHolder(const EquipmentBase* piece, const eng::Object* holder) const;

    eng::Ref<eng::Object> _weaponObj;
    eng::Ref<EquipmentBase> _helmet;
    eng::Ref<EquipmentBase> _shield;
};
