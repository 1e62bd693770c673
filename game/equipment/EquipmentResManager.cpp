/*
 * Collects the templates and icons of the weapons, helmets and shields in Init and answers later
 * requests by id from those lists. List lengths come from the catalogue's save data, so that data
 * has to be loaded before Init runs. A missing icon, or a resource asked for while there is no
 * ArchiveManager, keeps its place as a null entry that the getters pass on.
 */
#include "game/equipment/EquipmentResManager.h"

#include <string>

#include <spdlog/spdlog.h>

#include "game/core/ArchiveManager.h"
#include "game/equipment/EquipmentDataManager.h"

namespace {

// Ids start at 1 and lists at 0, so id 3 reads element 2; id 0, a negative id or one past the end
// gives null.
template <class T>
T At(const std::vector<T>& list, int id) {
    return id >= 1 && id <= static_cast<int>(list.size()) ? list[id - 1] : nullptr;
}

const eng::Template* Template(const std::string& name) {
    return ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
}

}  // namespace

void EquipmentResManager::Init() {
    const auto& catalogue = EquipmentDataManager::Instance();
    // Clearing first lets a second Init rebuild the lists; appending would leave the old entries
    // answering for the ids.
    _weaponShowList.clear();
    _weaponList.clear();
    _weaponIconList.clear();
    _helmetList.clear();
    _shieldList.clear();
    const int weapons = static_cast<int>(catalogue.WeaponSaveData.DataList.size());
    for (int i = 1; i <= weapons; ++i) {
        const std::string id = std::to_string(i);
        _weaponShowList.push_back(Template("WeaponPlayerShow" + id));
        _weaponList.push_back(Template("WeaponPlayer" + id));
        _weaponIconList.push_back(ArchiveManager::Instance ? ArchiveManager::Instance->GetSprite("Weapon", id + "_1")
                                                           : nullptr);
        if (!_weaponIconList.back()) spdlog::warn("sprite Weapon{}_1 is missing: weapon {} shows without its icon", id, id);
    }
    for (int i = 1; i <= static_cast<int>(catalogue.HelmetSaveData.DataList.size()); ++i)
        _helmetList.push_back(Template("Helmet" + std::to_string(i)));
    for (int i = 1; i <= static_cast<int>(catalogue.ShieldSaveData.DataList.size()); ++i)
        _shieldList.push_back(Template("Shield" + std::to_string(i)));
}

const eng::Template* EquipmentResManager::GetWeapon(int id) const { return At(_weaponList, id); }
const eng::Template* EquipmentResManager::GetWeaponShow(int id) const { return At(_weaponShowList, id); }
const eng::Sprite* EquipmentResManager::GetWeaponIcon(int id) const { return At(_weaponIconList, id); }
const eng::Template* EquipmentResManager::GetHelmet(int id) const { return At(_helmetList, id); }
const eng::Template* EquipmentResManager::GetShield(int id) const { return At(_shieldList, id); }
