#pragma once
#include <string>
#include <vector>

// Ownership records, saved as JSON lists in table order.

struct WeaponData {
    int Id = 0;
    int Level = 1;
    int Count = -1;  // -1 while not owned, else the spare pieces held for upgrading

    bool IsSpecial() const { return Id == 13 || Id == 14; }
    bool IsMaxLevel() const { return Level > 4 || IsSpecial(); }
    int LevelUpNeedCount() const { return 1 << Level; }
    bool IsCanLevelUp() const;  // pieces and gold both enough
};

struct HelmetData {
    int Id = 0;
    int Count = -1;  // -1 = not owned
};

struct ShieldData {
    int Id = 0;
    int Count = -1;
};

struct WeaponSaveData {
    std::vector<WeaponData> DataList;
};
struct HelmetSaveData {
    std::vector<HelmetData> DataList;
};
struct ShieldSaveData {
    std::vector<ShieldData> DataList;
};
