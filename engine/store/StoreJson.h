#pragma once
#include <exception>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/store/KeyValueStore.h"

namespace eng {

// Copies the value aside (KeyValueStore::KeepDamaged) and logs it.
void ReportMalformedJson(KeyValueStore& store, std::string_view key, const char* what);

// A record saved as a JSON string. T needs nlohmann to_json/from_json (for instance through
// NLOHMANN_DEFINE_TYPE_INTRUSIVE). A missing key, or a saved value that does not parse or
// does not fit T, gives `fallback`; the latter is kept aside and logged.
template <class T>
T ReadJson(KeyValueStore& store, std::string_view key, T fallback) {
    if (!store.Has(key)) return fallback;
    try {
        return nlohmann::json::parse(store.GetString(key)).get<T>();
    } catch (const std::exception& e) {
        ReportMalformedJson(store, key, e.what());
        return fallback;
    }
}

// Object keys are written in name order. Strings that are not UTF-8 are saved with
// replacement characters rather than refused.
template <class T>
void WriteJson(KeyValueStore& store, std::string_view key, const T& value) {
    nlohmann::json j = value;
    store.SetString(key, j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace eng
