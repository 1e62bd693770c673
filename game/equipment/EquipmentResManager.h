#pragma once
#include <vector>

#include "game/core/Singleton.h"

namespace eng {
struct Sprite;
struct Template;
}  // namespace eng

// The templates and icons of every item, by the same ids as the catalogue.
class EquipmentResManager : public Tarn::Singleton<EquipmentResManager> {
public:
    void Init();

    const eng::Template* GetWeapon(int id) const;      // the thrown spear
    const eng::Template* GetWeaponShow(int id) const;  // held and displayed
    const eng::Sprite* GetWeaponIcon(int id) const;
    const eng::Template* GetHelmet(int id) const;
    const eng::Template* GetShield(int id) const;

private:
    std::vector<const eng::Template*> _weaponShowList;
    std::vector<const eng::Template*> _weaponList;
    std::vector<const eng::Sprite*> _weaponIconList;
    std::vector<const eng::Template*> _helmetList;
    std::vector<const eng::Template*> _shieldList;
};
