/*
 * Turns the three ownership lists into JSON text and back, with one writer and one reader shared
 * by the item kinds. Writing sends each item through the Record overload for its type; reading
 * takes a lambda that builds one item from one JSON record through IntOf. A single mended flag is
 * passed down these calls, so one repaired field turns the result of the whole list from Whole to
 * Mended.
 */
#include "game/equipment/EquipmentSaveJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

using ordered = nlohmann::ordered_json;

namespace {

// ordered_json keeps keys in insertion order, where plain json would sort them and put Count
// before Id.
ordered Record(const WeaponData& d) { return ordered{{"Id", d.Id}, {"Level", d.Level}, {"Count", d.Count}}; }
ordered Record(const HelmetData& d) { return ordered{{"Id", d.Id}, {"Count", d.Count}}; }
ordered Record(const ShieldData& d) { return ordered{{"Id", d.Id}, {"Count", d.Count}}; }

template <class List>
std::string Write(const List& list) {
    ordered records = ordered::array();
    for (auto& d : list.DataList) records.push_back(Record(d));
    return ordered{{"DataList", records}}.dump();
}

// Reads an integer field. A number written as text or with a fraction, or one past 32 bits,
// is mended (clamped) rather than dropped, so an owned piece is never lost to a wrong type.
int IntOf(const nlohmann::json& r, const char* key, int fallback, bool& mended) {
    auto it = r.find(key);
    if (it == r.end()) {
        mended = true;
        return fallback;
    }
    auto clamp = [&](auto v) {
        using V = decltype(v);
        // The range test runs in the wide type, before narrowing: 3000000000 sets mended and
        // becomes 2147483647.
        if (v < static_cast<V>(INT_MIN) || v > static_cast<V>(INT_MAX)) mended = true;
        return static_cast<int>(std::clamp<V>(v, static_cast<V>(INT_MIN), static_cast<V>(INT_MAX)));
    };
    // Unsigned is tested first because is_number_integer is also true for it, and a value above
    // the int64 range would wrap negative there. Long double can hold INT_MIN, which a cast to an
    // unsigned type would turn into a huge number.
    if (it->is_number_unsigned()) return clamp(static_cast<long double>(it->get<std::uint64_t>()));
    if (it->is_number_integer()) return clamp(it->get<std::int64_t>());
    mended = true;
    if (it->is_number_float() && std::isfinite(it->get<double>())) return clamp(std::trunc(it->get<double>()));
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        long long v = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
        // The whole text has to be a number: "12" reads as 12, while "12a" and " 12" take the
        // fallback.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty()) return clamp(v);
        // A number too long even for 64 bits leaves no value to clamp, so its sign picks the
        // limit.
        if (ec == std::errc::result_out_of_range) return text[0] == '-' ? INT_MIN : INT_MAX;
    }
    return fallback;
}

template <class List, class Fill>
SavedListRead Read(const std::string& text, List& out, Fill fill) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return SavedListRead::Unreadable;
    auto list = j.find("DataList");
    if (list == j.end() || !list->is_array() || list->empty()) return SavedListRead::Unreadable;
    List parsed;
    bool mended = false;
    for (auto& r : *list) {
        // A record that is no object is replaced by an empty one, so its fields take their
        // fallbacks and later records keep their positions.
        if (!r.is_object()) mended = true;
        parsed.DataList.push_back(fill(r.is_object() ? r : nlohmann::json::object(), mended));
    }
    out = std::move(parsed);
    return mended ? SavedListRead::Mended : SavedListRead::Whole;
}

}  // namespace

std::string ToJson(const WeaponSaveData& data) { return Write(data); }
std::string ToJson(const HelmetSaveData& data) { return Write(data); }
std::string ToJson(const ShieldSaveData& data) { return Write(data); }

SavedListRead FromJson(const std::string& text, WeaponSaveData& out) {
    return Read(text, out, [](const nlohmann::json& r, bool& mended) {
        // A missing Count becomes -1, which stays distinct from a saved 0.
        return WeaponData{IntOf(r, "Id", 0, mended), IntOf(r, "Level", 1, mended), IntOf(r, "Count", -1, mended)};
    });
}
SavedListRead FromJson(const std::string& text, HelmetSaveData& out) {
    return Read(text, out, [](const nlohmann::json& r, bool& mended) {
        return HelmetData{IntOf(r, "Id", 0, mended), IntOf(r, "Count", -1, mended)};
    });
}
SavedListRead FromJson(const std::string& text, ShieldSaveData& out) {
    return Read(text, out, [](const nlohmann::json& r, bool& mended) {
        return ShieldData{IntOf(r, "Id", 0, mended), IntOf(r, "Count", -1, mended)};
    });
}
