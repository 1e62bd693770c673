/*
 * Checks template JSON as it is read and turns each wrong shape into a BindError saying what was
 * expected, so callers can add their own context as the error passes up. An absent optional key
 * gives the fallback or an empty list, while a key that is present with the wrong type throws.
 */
#include "engine/anim/AnimJson.h"

#include <algorithm>

#include "engine/scene/FieldCodec.h"

namespace eng::animjson {

void AllowKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed) {
    if (!j.is_object()) throw BindError("expected an object");
    for (auto& [key, value] : j.items())
        if (std::none_of(allowed.begin(), allowed.end(), [&](const char* k) { return key == k; }))
            throw BindError("unknown key '" + key + "'");
}

std::string String(const nlohmann::json& j, const char* key) {
    if (!j.contains(key) || !j[key].is_string()) throw BindError(std::string("needs a \"") + key + "\" string");
    return j[key].get<std::string>();
}

float Number(const nlohmann::json& j, const char* what) {
    if (!j.is_number()) throw BindError(std::string(what) + " must be a number");
    return j.get<float>();
}

float Number(const nlohmann::json& j, const char* key, float fallback) {
    return j.contains(key) ? Number(j[key], (std::string("\"") + key + "\"").c_str()) : fallback;
}

bool Bool(const nlohmann::json& j, const char* key, bool fallback) {
    if (!j.contains(key)) return fallback;
    if (!j[key].is_boolean()) throw BindError(std::string("\"") + key + "\" must be true or false");
    return j[key].get<bool>();
}

const nlohmann::json& List(const nlohmann::json& j, const char* key) {
    // Static because the function returns a reference: the list given for an absent key has to
    // outlive the call.
    static const nlohmann::json empty = nlohmann::json::array();
    if (!j.contains(key)) return empty;
    if (!j[key].is_array()) throw BindError(std::string("\"") + key + "\" must be a list");
    return j[key];
}

}  // namespace eng::animjson
