// The saved ownership lists: any text either reads (whole or mended) or is refused with the
// list untouched, and a list that was read is written back and reads again the same, whole.
#include <cstdint>
#include <string>

#include "game/equipment/EquipmentSaveJson.h"

namespace {

bool operator==(const WeaponData& a, const WeaponData& b) {
    return a.Id == b.Id && a.Level == b.Level && a.Count == b.Count;
}
bool operator==(const HelmetData& a, const HelmetData& b) { return a.Id == b.Id && a.Count == b.Count; }
bool operator==(const ShieldData& a, const ShieldData& b) { return a.Id == b.Id && a.Count == b.Count; }

template <class List, class Record>
void Check(const std::string& text, Record marker) {
    List list;
    list.DataList.push_back(marker);
    const SavedListRead read = FromJson(text, list);
    if (read == SavedListRead::Unreadable) {
        if (list.DataList.size() != 1 || !(list.DataList[0] == marker)) __builtin_trap();
        return;
    }
    List again;
    if (FromJson(ToJson(list), again) != SavedListRead::Whole) __builtin_trap();
    if (again.DataList.size() != list.DataList.size()) __builtin_trap();
    for (std::size_t i = 0; i < list.DataList.size(); ++i)
        if (!(again.DataList[i] == list.DataList[i])) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    Check<WeaponSaveData>(text, WeaponData{-7, -7, -7});
    Check<HelmetSaveData>(text, HelmetData{-7, -7});
    Check<ShieldSaveData>(text, ShieldData{-7, -7});
    return 0;
}
