/*
 * Keeps settings as one JSON tree and looks values up by slash path. Find does the walking, At
 * turns its null into an error, and String and Number add a type check on top.
 */
#include "engine/assets/Settings.h"

#include <fstream>

namespace eng {

bool Settings::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return false;
    }
    try {
        _json = nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = file.string() + ": " + e.what();
        _json = nlohmann::json::object();
        return false;
    }
    return true;
}

// The pointer leads into the stored tree, so it must not be kept across a Load or SetJson.
const nlohmann::json* Settings::Find(const std::string& path) const {
    const nlohmann::json* at = &_json;
    std::size_t start = 0;
    // For "physics/gravity" the slash at 7 gives "physics", then start 8 gives "gravity". The <=
    // lets a trailing slash look up an empty key instead of being ignored.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string key = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!at->is_object() || !at->contains(key)) return nullptr;
        at = &(*at)[key];
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return at;
}

const nlohmann::json& Settings::At(const std::string& path) const {
    const nlohmann::json* at = Find(path);
    if (!at) throw SettingsError("settings: no key '" + path + "'");
    return *at;
}

std::string Settings::String(const std::string& path) const {
    const auto& v = At(path);
    if (!v.is_string()) throw SettingsError("settings: '" + path + "' must be text");
    return v.get<std::string>();
}

double Settings::Number(const std::string& path) const {
    const auto& v = At(path);
    // Integers and fractions both pass; a number written as text does not.
    if (!v.is_number()) throw SettingsError("settings: '" + path + "' must be a number");
    return v.get<double>();
}

}  // namespace eng
