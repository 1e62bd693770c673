#pragma once
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace eng::animjson {

// Small checks shared by the clip, state-machine and skeleton readers; each throws BindError.
void AllowKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed);
std::string String(const nlohmann::json& j, const char* key);
float Number(const nlohmann::json& j, const char* what);
// The number under `key`, or `fallback` when the key is absent.
float Number(const nlohmann::json& j, const char* key, float fallback);
bool Bool(const nlohmann::json& j, const char* key, bool fallback);
const nlohmann::json& List(const nlohmann::json& j, const char* key);  // an empty list when absent

}  // namespace eng::animjson
