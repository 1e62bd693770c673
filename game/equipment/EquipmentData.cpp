#include "game/equipment/EquipmentData.h"

#include <nlohmann/json.hpp>

#include "game/core/DataManager.h"
#include "game/equipment/EquipmentDataManager.h"

using ordered = nlohmann::ordered_json;

bool WeaponData::IsCanLevelUp() const {
    if (IsMaxLevel() || Count < LevelUpNeedCount()) return false;
    return EquipmentDataManager::Instance().IsWeaponLevelUpGoldEnough(Level);
}

namespace {

ordered Record(const WeaponData& d) { return ordered{{"Id", d.Id}, {"Level", d.Level}, {"Count", d.Count}}; }
ordered Record(const HelmetData& d) { return ordered{{"Id", d.Id}, {"Count", d.Count}}; }
ordered Record(const ShieldData& d) { return ordered{{"Id", d.Id}, {"Count", d.Count}}; }

template <class List>
std::string Write(const List& list) {
    ordered records = ordered::array();
    for (auto& d : list.DataList) records.push_back(Record(d));
    return ordered{{"DataList", records}}.dump();
}

int IntOf(const nlohmann::json& r, const char* key, int fallback) {
    auto it = r.find(key);
    return it != r.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

template <class List, class Fill>
bool Read(const std::string& text, List& out, Fill fill) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("DataList") || !j["DataList"].is_array()) return false;
    List parsed;
    for (auto& r : j["DataList"]) {
        if (!r.is_object()) return false;
        parsed.DataList.push_back(fill(r));
    }
    out = std::move(parsed);
    return true;
}

}  // namespace

std::string ToJson(const WeaponSaveData& data) { return Write(data); }
std::string ToJson(const HelmetSaveData& data) { return Write(data); }
std::string ToJson(const ShieldSaveData& data) { return Write(data); }

bool FromJson(const std::string& text, WeaponSaveData& out) {
    return Read(text, out, [](const nlohmann::json& r) {
        return WeaponData{IntOf(r, "Id", 0), IntOf(r, "Level", 1), IntOf(r, "Count", -1)};
    });
}
bool FromJson(const std::string& text, HelmetSaveData& out) {
    return Read(text, out, [](const nlohmann::json& r) { return HelmetData{IntOf(r, "Id", 0), IntOf(r, "Count", -1)}; });
}
bool FromJson(const std::string& text, ShieldSaveData& out) {
    return Read(text, out, [](const nlohmann::json& r) { return ShieldData{IntOf(r, "Id", 0), IntOf(r, "Count", -1)}; });
}
