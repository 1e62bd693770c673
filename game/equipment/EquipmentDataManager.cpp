/*
 * Loads the weapon, helmet and shield tables, fits the player's saved ownership to them, and
 * answers and changes what is owned, upgraded and marked as new. Init must run before the rest and
 * in its own order, because the ownership and tag lists take their length from the tables. An id
 * is a row position, so lookups read entry id - 1. Changes to pieces, levels and tags are written
 * back to their saved keys by the method that makes them.
 */
#include "game/equipment/EquipmentDataManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <climits>

#include "game/core/ConfigTable.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/equipment/EquipmentSaveJson.h"
#include "game/equipment/EquipmentTags.h"
#include "game/services/StatsManager.h"

namespace {

// Five chances joined by '|'; an error names the field.
std::array<int, 5> EffectProField(const ConfigTable::Row& row, std::size_t index) {
    const std::string& field = ConfigTable::Field(row, index);
    std::array<int, 5> values{};
    std::size_t start = 0;
    try {
        for (int i = 0; i < 5; ++i) {
            // The first four values must end in a bar. The fifth runs to the end of the field or
            // to a further bar, so anything after a fifth bar is ignored.
            std::size_t bar = field.find('|', start);
            if (bar == std::string::npos && i < 4)
                throw ConfigTable::ConversionError("needs five values joined by '|': \"" + field + "\"");
            values[i] = ConfigTable::ToInt(field.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
            // After a fifth value without a bar this wraps to 0, but the loop is over and start is
            // not read again.
            start = bar + 1;
        }
    } catch (const ConfigTable::ConversionError& e) {
        // Thrown again with the column index, so that a missing bar and a bad number are both
        // reported against this field.
        throw ConfigTable::ConversionError(e.what(), index);
    }
    return values;
}

// An unknown id is logged and answered with one shared blank row instead of null, so callers can
// read on and get defaults such as Attack 0 and Rare 1. The table's rows must stand in id order
// from 1, since the id is used as a position and not searched for.
template <class Row>
const Row& RowAt(const std::vector<Row>& list, int id, const char* what) {
    static const Row none{};
    if (id < 1 || id > static_cast<int>(list.size())) {
        spdlog::error("{} id {} is not in its table", what, id);
        return none;
    }
    return list[id - 1];
}

// Saved lists that are longer or shorter than the table are trimmed or padded row by row:
// rows the list holds keep their values, new rows start unowned. Returns true when a value
// the game never writes had to be mended.
template <class Record, class Make>
bool FitToTable(std::vector<Record>& list, std::size_t rows, Make makeUnowned) {
    // With 10 rows, a list of 12 loses its last two records and a list of 8 gains ids 9 and 10.
    // Neither counts as mended, because a table may change its length.
    if (list.size() > rows) list.resize(rows);
    while (list.size() < rows) list.push_back(makeUnowned(static_cast<int>(list.size()) + 1));
    bool mended = false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        Record& r = list[i];
        // The position wins over the stored id: a record in third place that says 7 becomes 3 and
        // keeps its count.
        if (r.Id != static_cast<int>(i) + 1) mended = true;
        r.Id = static_cast<int>(i) + 1;  // ids are row positions
        if (r.Count < -1) {
            r.Count = -1;
            mended = true;
        }
        // Compiled in just for records with a Level, which means weapons; helmets and shields have
        // none.
        if constexpr (requires { r.Level; }) {
            if (r.Level < 1 || r.Level > EquipmentDataManager::WeaponLevelUpMax) mended = true;
            r.Level = std::clamp(r.Level, 1, EquipmentDataManager::WeaponLevelUpMax);
        }
    }
    return mended;
}

// Owned pieces only grow; a count at the top of the range stays there.
int AddPieces(int count, int add) {
    // Added in 64 bits, so the sum cannot overflow before it is clamped. The first piece of an
    // unowned item lifts -1 to 0, owned with no spares; three pieces at once give 2.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + add, -1, INT_MAX));
}

// One ownership list from its saved key: a new list owns the first row only; a saved one
// is padded or trimmed to the table, its first row always owned. What cannot be read is
// kept aside and logged before the list is rebuilt or mended, and the list is written back.
template <class List, class Make>
void LoadOwned(List& list, const std::string& key, std::size_t rows, Make make) {
    const std::string saved = GameEnv::GetString(key);
    list.DataList.clear();
    // An empty key is a new player, not damage, so it counts as whole and nothing is set aside.
    const SavedListRead read = saved.empty() ? SavedListRead::Whole : FromJson(saved, list);
    // Must come before the caller saves the list, which overwrites the text under this key.
    if (read == SavedListRead::Unreadable) GameEnv::KeepDamaged(key, "is no ownership list; it is rebuilt");
    // A readable save that holds no records ends up here too and starts like a new one: first row
    // at 0, the others at -1.
    if (list.DataList.empty())
        for (std::size_t i = 0; i < rows; ++i) list.DataList.push_back(make(static_cast<int>(i) + 1, i == 0 ? 0 : -1));
    const bool mended = FitToTable(list.DataList, rows, [&](int id) { return make(id, -1); });
    if (read == SavedListRead::Mended || mended) GameEnv::KeepDamaged(key, "held values out of place; they are mended");
    if (!list.DataList.empty() && list.DataList[0].Count < 0) list.DataList[0].Count = 0;  // the first is always owned
}

}  // namespace

void EquipmentDataManager::Init() {
    LoadWeaponTable();
    LoadHelmetTable();
    LoadShieldTable();
    LoadOwnership();
    _newWeaponTagList = LoadTags("NewWeaponTag", _weaponConfigDataList.size());
    _newHelmetTagList = LoadTags("NewHelmetTag", _helmetConfigDataList.size());
    // Emptied first, so a repeated Init leaves no entries from an earlier table.
    WeaponFirstUseDic.clear();
    for (auto& row : _weaponConfigDataList)
        WeaponFirstUseDic[row.Id] = GameEnv::GetInt("WeaponFirstUse" + std::to_string(row.Id), 0);
}

void EquipmentDataManager::LoadWeaponTable() {
    // Reset because the rows below add to it; a second load would otherwise double the range of
    // the draw.
    _totalWeaponWeight = 0;
    const std::vector<std::string> columns{"Id", "Name", "Attack", "Weight", "EffectPro", "Rare", "Effect"};
    _weaponConfigDataList =
        ConfigTable::ReadRows<WeaponConfigData>("Config/weapon", "武器数据为空", columns, [](const ConfigTable::Row& r) {
        // The rarity is held to 1 to 4, the range GetWeaponColor turns into an index.
        return WeaponConfigData{ConfigTable::IntField(r, 0), ConfigTable::Field(r, 1), ConfigTable::IntField(r, 2),
                                ConfigTable::IntField(r, 3), EffectProField(r, 4),
                                std::clamp(ConfigTable::IntField(r, 5), 1, 4), ConfigTable::Field(r, 6)};
    });
    for (auto& row : _weaponConfigDataList) {
        // Bounded so the sum of every row stays a 32-bit draw.
        if (row.Weight < 0 || row.Weight > kMaxWeaponWeight) {
            spdlog::error("Config/weapon: weapon {} has Weight {}, outside 0 to {}; it is used as {}", row.Id,
                          row.Weight, kMaxWeaponWeight, std::clamp(row.Weight, 0, kMaxWeaponWeight));
            row.Weight = std::clamp(row.Weight, 0, kMaxWeaponWeight);
        }
        // Compared by subtraction, since adding first could overflow. A weight of 0 leaves the row
        // an empty stretch in GetWeaponOpenBox, so it is not drawn, yet it stays in the table for
        // lookups by id.
        if (_totalWeaponWeight > INT_MAX - row.Weight) {
            spdlog::error("Config/weapon: the weights from weapon {} on pass 32 bits; those rows are never drawn", row.Id);
            row.Weight = 0;
        }
        _totalWeaponWeight += row.Weight;
    }
}

void EquipmentDataManager::LoadHelmetTable() {
    const std::vector<std::string> columns{"Id", "Name", "ConditionType", "ConditionCount", "Gold", "ProtectCount"};
    _helmetConfigDataList =
        ConfigTable::ReadRows<HelmetConfigData>("Config/helmet", "头盔数据为空", columns, [](const ConfigTable::Row& r) {
        return HelmetConfigData{ConfigTable::IntField(r, 0), ConfigTable::Field(r, 1), ConfigTable::IntField(r, 2),
                                ConfigTable::IntField(r, 3), ConfigTable::IntField(r, 4), ConfigTable::IntField(r, 5)};
    });
    // Counts the rows actually read, the same number that sizes the ownership and tag lists.
    TotalHelmetCount = static_cast<int>(_helmetConfigDataList.size());
}

void EquipmentDataManager::LoadShieldTable() {
    const std::vector<std::string> columns{"Id", "Name", "BraveHits", "Weight", "Gold", "Effect"};
    _shieldConfigDataList =
        ConfigTable::ReadRows<ShieldConfigData>("Config/shield", "盾牌数据为空", columns, [](const ConfigTable::Row& r) {
        return ShieldConfigData{ConfigTable::IntField(r, 0), ConfigTable::Field(r, 1), ConfigTable::IntField(r, 2),
                                ConfigTable::IntField(r, 3), ConfigTable::IntField(r, 4), ConfigTable::Field(r, 5)};
    });
    TotalShieldCount = static_cast<int>(_shieldConfigDataList.size());
}

void EquipmentDataManager::LoadOwnership() {
    LoadOwned(WeaponSaveData, "WeaponData", _weaponConfigDataList.size(),
              [](int id, int count) { return WeaponData{id, 1, count}; });
    // Each list is saved as soon as it is loaded, so the fitted form replaces the stored text even
    // when nothing else changes in the session.
    SaveWeapons();
    LoadOwned(ShieldSaveData, "ShieldData", _shieldConfigDataList.size(),
              [](int id, int count) { return ShieldData{id, count}; });
    SaveShields();
    LoadOwned(HelmetSaveData, "HelmetData", _helmetConfigDataList.size(),
              [](int id, int count) { return HelmetData{id, count}; });
    SaveHelmets();
}

std::vector<int> EquipmentDataManager::LoadTags(const std::string& key, std::size_t rows) {
    EquipmentTags::ReadResult read = EquipmentTags::Read(GameEnv::GetString(key), rows);
    // The damaged text is set aside before the next line writes the repaired list over the same
    // key.
    if (read.damaged) GameEnv::KeepDamaged(key, "held marks that are not 0, 1 or 2; they read as 0");
    // Written back just when reading changed something; a whole list of the right length causes no
    // write.
    if (read.damaged || read.resized) GameEnv::SetString(key, EquipmentTags::Join(read.tags));
    // A member of a local is not moved on return by itself, so without std::move the vector would
    // be copied.
    return std::move(read.tags);
}

void EquipmentDataManager::SaveWeapons() { GameEnv::SetString("WeaponData", ToJson(WeaponSaveData)); }
void EquipmentDataManager::SaveHelmets() { GameEnv::SetString("HelmetData", ToJson(HelmetSaveData)); }
void EquipmentDataManager::SaveShields() { GameEnv::SetString("ShieldData", ToJson(ShieldSaveData)); }

const WeaponConfigData& EquipmentDataManager::GetWeaponConfigData(int id) const {
    return RowAt(_weaponConfigDataList, id, "weapon");
}
const HelmetConfigData& EquipmentDataManager::GetHelmetConfigData(int id) const {
    return RowAt(_helmetConfigDataList, id, "helmet");
}
const ShieldConfigData& EquipmentDataManager::GetShieldConfigData(int id) const {
    return RowAt(_shieldConfigDataList, id, "shield");
}

// Null for an id outside the list. The pointer leads into the list itself, so changes through it
// are real but must still be saved, and it must not be kept across another Init, which rebuilds
// the list.
WeaponData* EquipmentDataManager::FindWeapon(int id) {
    if (id < 1 || id > static_cast<int>(WeaponSaveData.DataList.size())) return nullptr;
    return &WeaponSaveData.DataList[id - 1];
}

bool EquipmentDataManager::IsWeaponLevelUpGoldEnough(int level) const {
    // Level 1 pays the first price, at index 0; a level with no price counts as not affordable.
    if (level < 1 || level > static_cast<int>(WeaponLevelUpNeedGold.size())) return false;
    return DataManager::Instance().Gold() >= WeaponLevelUpNeedGold[level - 1];
}

bool EquipmentDataManager::IsHasHelmet(int id) const {
    // A count of 0 means owned with no spares, so ownership is tested with >= 0 and not > 0.
    return id >= 1 && id <= static_cast<int>(HelmetSaveData.DataList.size()) && HelmetSaveData.DataList[id - 1].Count >= 0;
}

bool EquipmentDataManager::IsHasShield(int id) const {
    return id >= 1 && id <= static_cast<int>(ShieldSaveData.DataList.size()) && ShieldSaveData.DataList[id - 1].Count >= 0;
}

void EquipmentDataManager::WeaponAddCount(int id, int count) { WeaponAddCount(std::vector<int>{id}, count); }

void EquipmentDataManager::WeaponAddCount(const std::vector<int>& idList, int count) {
    // Held until the method returns, so the tag write and the list write both fall within its
    // lifetime.
    auto payout = GameEnv::Payout();
    bool tagsChanged = false;
    for (int id : idList) {
        WeaponData* w = FindWeapon(id);
        if (!w) {
            spdlog::error("weapon id {} is not in its table", id);
            continue;
        }
        // Must be tested before the pieces are added, which ends the -1 state. An id listed twice
        // is marked once: [3, 3] with one piece each takes an unowned weapon from -1 to 0 and then
        // to 1.
        if (w->Count < 0) {
            // The tag list takes its length from the same table as the ownership list, so an id
            // accepted by FindWeapon fits here as well.
            _newWeaponTagList[id - 1] = 1;
            tagsChanged = true;
        }
        w->Count = AddPieces(w->Count, count);
    }
    // One write serves the whole batch, after the loop, however many weapons were new.
    if (tagsChanged) GameEnv::SetString("NewWeaponTag", EquipmentTags::Join(_newWeaponTagList));
    SaveWeapons();
}

void EquipmentDataManager::HelmetAddCount(int id, int count) {
    if (id < 1 || id > static_cast<int>(HelmetSaveData.DataList.size())) {
        spdlog::error("helmet id {} is not in its table", id);
        return;
    }
    auto payout = GameEnv::Payout();
    HelmetData& h = HelmetSaveData.DataList[id - 1];
    // Special helmets get their mark on being acquired, so this must precede the new count. The
    // others need none: IsShowNewTagHelmet works theirs out from the player's counters.
    if (IsSpecialHelmetTagNew(id) && h.Count < 0) ChangeHelmetTag(id, 1);
    h.Count = AddPieces(h.Count, count);
    SaveHelmets();
}

void EquipmentDataManager::ShieldAddCount(int id, int count) {
    if (id < 1 || id > static_cast<int>(ShieldSaveData.DataList.size())) {
        spdlog::error("shield id {} is not in its table", id);
        return;
    }
    auto payout = GameEnv::Payout();
    ShieldData& sh = ShieldSaveData.DataList[id - 1];
    // Shields carry no new mark, so only the count changes.
    sh.Count = AddPieces(sh.Count, count);
    SaveShields();
}

std::vector<int> EquipmentDataManager::ShieldNotGotIdList() const {
    std::vector<int> ids;
    for (auto& s : ShieldSaveData.DataList)
        if (s.Count < 0) ids.push_back(s.Id);
    return ids;
}

bool EquipmentDataManager::WeaponLevelUp(int id) {
    WeaponData* w = FindWeapon(id);
    // Passing this check leaves levels 1 to 4, so the price index below runs from 0 to 3. An
    // unknown id also ends here.
    if (!w || w->IsMaxLevel()) return false;
    // Need and price both depend on the level and must be taken before it rises. At level 3 with
    // 10 pieces the need is 8, which leaves 2 pieces at level 4.
    const int need = w->LevelUpNeedCount();
    const int price = WeaponLevelUpNeedGold[w->Level - 1];
    if (w->Count < need || DataManager::Instance().Gold() < price) return false;
    // Opened once nothing can fail any more and held to the end, so that the saved pieces and the
    // gold change fall within one payout.
    auto payout = GameEnv::Payout();
    w->Level += 1;
    w->Count -= need;
    SaveWeapons();
    DataManager::Instance().ChangeGold(-price);
    StatsManager::Instance().LogEventAttribution(
        "af_spent_credits",
        {{"af_price", std::to_string(price)}, {"af_content_type", "WeaponLevelUp"}, {"af_content_id", std::to_string(id)}});
    return true;
}

int EquipmentDataManager::CurrentLevelOf(int id, int level) const {
    // A negative level asks for the saved one; any other value is passed through unchecked, which
    // allows a preview of a level not yet reached. An unknown id counts as level 1.
    if (level >= 0) return level;
    if (id < 1 || id > static_cast<int>(WeaponSaveData.DataList.size())) return 1;
    return WeaponSaveData.DataList[id - 1].Level;
}

int EquipmentDataManager::GetOneWeaponDamage(int id, int level) const {
    const int lv = CurrentLevelOf(id, level);
    // Each level above the first adds a tenth of the base attack. Attack 25 at level 2 gives 1.1 *
    // 25 = 27.5, which is cut to 27, not rounded.
    const float scale = static_cast<float>(lv - 1) * 0.1f + 1.0f;
    const float damage = scale * static_cast<float>(GetWeaponConfigData(id).Attack);
    // A float past the int range does not convert; a table's huge Attack stops at the top.
    if (damage >= 2147483520.0f) return INT_MAX;
    if (damage <= -2147483520.0f) return INT_MIN;
    return static_cast<int>(damage);
}

int EquipmentDataManager::GetOneWeaponEffectProbability(int id, int level) const {
    // Clamped because CurrentLevelOf passes a given level through: 0 would read before the array
    // and 6 past its end.
    const int lv = std::clamp(CurrentLevelOf(id, level), 1, 5);
    return GetWeaponConfigData(id).EffectPro[lv - 1];
}

std::vector<int> EquipmentDataManager::GetWeaponOpenBox(int count, int addCount) {
    std::vector<int> ids;
    // With no weight in the table no row can be drawn, so nothing is added or saved.
    if (_totalWeaponWeight <= 0) return ids;
    for (int n = 0; n < count; ++n) {
        const int r = GameEnv::GameplayRandom().Range(0, _totalWeaponWeight);
        int sum = 0;
        for (auto& row : _weaponConfigDataList) {
            // Each row owns a stretch as long as its weight: weights 50, 30 and 20 give the first
            // row 0 to 49, the second 50 to 79 and the third 80 to 99. A higher weight thus means
            // a likelier draw.
            if (r >= sum && r < sum + row.Weight) {
                ids.push_back(row.Id);
                break;
            }
            sum += row.Weight;
        }
    }
    // Draws are independent, so an id may come up several times and gets addCount pieces each
    // time. The returned list keeps such repeats in the order drawn.
    WeaponAddCount(ids, addCount);
    return ids;
}

eng::Color EquipmentDataManager::GetWeaponColor(int id) const {
    // Rarity 1 to 4 becomes index 0 to 3; an unknown id reads the blank row and gets the first
    // colour.
    return _weaponColorArray[std::clamp(GetWeaponConfigData(id).Rare, 1, 4) - 1];
}

bool EquipmentDataManager::IsShowCanLevelUpTag() const {
    // Unowned weapons drop out by their count of -1, and the gold is compared with the player's
    // current sum, so the answer can change with each purchase.
    return std::any_of(WeaponSaveData.DataList.begin(), WeaponSaveData.DataList.end(),
                       [](const WeaponData& w) { return w.IsCanLevelUp(); });
}

bool EquipmentDataManager::IsShowNewTagWeapon() const {
    // True if even one weapon carries mark 1; the other marks do not show.
    return std::find(_newWeaponTagList.begin(), _newWeaponTagList.end(), 1) != _newWeaponTagList.end();
}

bool EquipmentDataManager::IsShowNewTagWeapon(int id) const { return WeaponTag(id) == 1; }

bool EquipmentDataManager::IsShowNewTagHelmet() const {
    for (auto& row : _helmetConfigDataList)
        if (IsShowNewTagHelmet(row.Id)) return true;
    return false;
}

bool EquipmentDataManager::IsShowNewTagHelmet(int id) const {
    // Two rules meet here. A special helmet shows as new while its stored mark is 1. Any other
    // shows while its mark is still 0 and the player's counter has reached the goal: with
    // ConditionType 2 and ConditionCount 30, from the 30th head shot on.
    if (IsSpecialHelmetTagNew(id)) return HelmetTag(id) == 1;
    if (HelmetTag(id) != 0) return false;
    const HelmetConfigData& row = GetHelmetConfigData(id);
    const DataManager& data = DataManager::Instance();
    const int counter = row.ConditionType == 2 ? data.EnemyCountHeatshot() : data.EnemyCountDefeat();
    return counter >= row.ConditionCount;
}

int EquipmentDataManager::WeaponTag(int id) const {
    // An id outside the list reads as 0, the same as no mark.
    return id >= 1 && id <= static_cast<int>(_newWeaponTagList.size()) ? _newWeaponTagList[id - 1] : 0;
}

int EquipmentDataManager::HelmetTag(int id) const {
    return id >= 1 && id <= static_cast<int>(_newHelmetTagList.size()) ? _newHelmetTagList[id - 1] : 0;
}

void EquipmentDataManager::ChangeWeaponTag(int id, int tag) {
    if (id < 1 || id > static_cast<int>(_newWeaponTagList.size())) return;
    // The value is stored as given; callers pass 0, 1 or 2, the marks LoadTags reads back without
    // repair.
    _newWeaponTagList[id - 1] = tag;
    GameEnv::SetString("NewWeaponTag", EquipmentTags::Join(_newWeaponTagList));
}

void EquipmentDataManager::ChangeHelmetTag(int id, int tag) {
    if (id < 1 || id > static_cast<int>(_newHelmetTagList.size())) return;
    // For an ordinary helmet any mark other than 0 ends its notice, even though the condition
    // stays met.
    _newHelmetTagList[id - 1] = tag;
    GameEnv::SetString("NewHelmetTag", EquipmentTags::Join(_newHelmetTagList));
}
