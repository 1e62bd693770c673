#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldCodec.h"

namespace eng::animjson {

// Small checks shared by the clip, state-machine and skeleton readers; each throws BindError.
void AllowKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed);
std::string String(const nlohmann::json& j, const char* key);
float Number(const nlohmann::json& j, const char* what);
// The number under `key`, or `fallback` when the key is absent.
float Number(const nlohmann::json& j, const char* key, float fallback);
bool Bool(const nlohmann::json& j, const char* key, bool fallback);
const nlohmann::json& List(const nlohmann::json& j, const char* key);  // an empty list when absent

// A list of items with a "Name" each, read by `read`: a name may appear once, and an item's
// errors are told as "<what> '<name>': ...".
template <class T, class Read>
std::vector<T> NamedList(const nlohmann::json& j, const std::string& what, Read read) {
    if (!j.is_array()) throw BindError("expected a list of " + what + "s");
    std::vector<T> out;
    for (const nlohmann::json& item : j) {
        const std::string name = String(item, "Name");
        for (const T& other : out)
            if (other.name == name) throw BindError(what + " '" + name + "' is named twice");
        try {
            out.push_back(read(item));
        } catch (const BindError& e) {
            throw BindError(what + " '" + name + "': " + e.what());
        }
    }
    return out;
}

// A list read item by item, an item's errors told as "<what> <index>: ...".
template <class T, class Read>
std::vector<T> IndexedList(const nlohmann::json& j, const std::string& what, Read read) {
    if (!j.is_array()) throw BindError("expected a list of " + what + "s");
    std::vector<T> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        try {
            out.push_back(read(j[i]));
        } catch (const BindError& e) {
            throw BindError(what + " " + std::to_string(i) + ": " + e.what());
        }
    }
    return out;
}

}  // namespace eng::animjson
