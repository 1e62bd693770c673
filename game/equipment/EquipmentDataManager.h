/*
 * Declares the single shared catalogue that pairs fixed item tables with the player's changing
 * ownership of them. Item ids are the key throughout, for config rows, owned counts, weapon levels
 * and new-item tags. Config rows go out by const reference, while the save data members are
 * public, so code outside the class can change ownership directly. Loading and saving are private
 * and split by item kind.
 */
#pragma once
#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "game/core/Singleton.h"
#include "game/equipment/EquipmentConfigData.h"
#include "game/equipment/EquipmentData.h"

// Every weapon, helmet and shield of the game and what the player owns of each.
class EquipmentDataManager : public Tarn::Singleton<EquipmentDataManager> {
public:
    // Four prices fit the four steps between level 1 and the WeaponLevelUpMax of 5, so raising the
    // maximum by one needs one more entry here.
    static constexpr std::array<int, 4> WeaponLevelUpNeedGold{50, 200, 400, 800};
    static constexpr int WeaponLevelUpMax = 5;
    static constexpr int kMaxWeaponWeight = 1000000;

    void Init();

    // The three config getters return references, so the return value cannot tell a caller that an
    // id is unknown.
    const WeaponConfigData& GetWeaponConfigData(int id) const;
    const HelmetConfigData& GetHelmetConfigData(int id) const;
    const ShieldConfigData& GetShieldConfigData(int id) const;
    const std::vector<WeaponConfigData>& WeaponConfigDataList() const { return _weaponConfigDataList; }

    ::WeaponSaveData WeaponSaveData;
    ::HelmetSaveData HelmetSaveData;
    ::ShieldSaveData ShieldSaveData;
    int TotalHelmetCount = 0;
    int TotalShieldCount = 0;
    std::map<int, int> WeaponFirstUseDic;

    WeaponData* FindWeapon(int id);
    bool IsWeaponLevelUpGoldEnough(int level) const;
    bool IsHasHelmet(int id) const;
    bool IsHasShield(int id) const;

    void WeaponAddCount(int id, int count);
    void WeaponAddCount(const std::vector<int>& idList, int count);
    void HelmetAddCount(int id, int count);
    void ShieldAddCount(int id, int count);
    std::vector<int> ShieldNotGotIdList() const;

    bool WeaponLevelUp(int id);
    int GetOneWeaponDamage(int id, int level) const;
    int GetOneWeaponEffectProbability(int id, int level) const;
    std::vector<int> GetWeaponOpenBox(int count, int addCount);
    eng::Color GetWeaponColor(int id) const;

    bool IsShowCanLevelUpTag() const;
    // Helmets are asked only when no weapon has a mark to show; shields have no part in it.
    bool IsShowNewTag() const { return IsShowNewTagWeapon() || IsShowNewTagHelmet(); }
    bool IsShowNewTagWeapon() const;
    bool IsShowNewTagWeapon(int id) const;
    bool IsShowNewTagHelmet() const;
    bool IsShowNewTagHelmet(int id) const;
    static bool IsSpecialHelmetTagNew(int id) { return id == 4 || id == 10 || id == 11; }
    void ChangeWeaponTag(int id, int tag);
    void ChangeHelmetTag(int id, int tag);
    int WeaponTag(int id) const;
    int HelmetTag(int id) const;

private:
    void LoadWeaponTable();
    void LoadHelmetTable();
    void LoadShieldTable();
    void LoadOwnership();
    std::vector<int> LoadTags(const std::string& key, std::size_t rows);
    void SaveWeapons();
    void SaveHelmets();
    void SaveShields();
    int CurrentLevelOf(int id, int level) const;

    std::vector<WeaponConfigData> _weaponConfigDataList;
    std::vector<HelmetConfigData> _helmetConfigDataList;
    std::vector<ShieldConfigData> _shieldConfigDataList;
    int _totalWeaponWeight = 0;
    std::vector<int> _newWeaponTagList;
    std::vector<int> _newHelmetTagList;
    // Channels are fractions of 255: 0.6666667 is 170 and 0.15294118 is 39. In index order the
    // entries are white, green, blue and orange.
    static constexpr std::array<eng::Color, 4> _weaponColorArray{
        eng::Color{1, 1, 1, 1}, eng::Color{0.6666667f, 1, 0.15294118f, 1},
        eng::Color{0.2901961f, 0.15294118f, 1, 1}, eng::Color{1, 0.57254905f, 0.15294118f, 1}};
};
