/*
 * Decides whether a weapon can be upgraded now, checking level and pieces before the gold.
 */
#include "game/equipment/EquipmentData.h"

#include "game/equipment/EquipmentDataManager.h"

bool WeaponData::IsCanLevelUp() const {
    // Level 2 needs 1 << 2 = 4 spare pieces; an unowned weapon, at -1, fails here.
    if (IsMaxLevel() || Count < LevelUpNeedCount()) return false;
    return EquipmentDataManager::Instance().IsWeaponLevelUpGoldEnough(Level);
}
