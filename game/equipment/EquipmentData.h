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

// The plain object serialization: public fields in declaration order, integers in decimal.
std::string ToJson(const WeaponSaveData& data);
std::string ToJson(const HelmetSaveData& data);
std::string ToJson(const ShieldSaveData& data);
// How a saved list read: whole; with fields mended (a number written as text, one past 32
// bits, a record that is no object, a missing field); or not at all (`out` untouched), for
// text that is no such list or a list with no record, which the game never writes.
enum class SavedListRead { Whole, Mended, Unreadable };
SavedListRead FromJson(const std::string& text, WeaponSaveData& out);
SavedListRead FromJson(const std::string& text, HelmetSaveData& out);
SavedListRead FromJson(const std::string& text, ShieldSaveData& out);
