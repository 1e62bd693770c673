#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// A settings key that is not there, or holds the wrong kind of value; the message names it.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// data/settings.json: window, physics layers and matrix, sorting layers, and the keys,
// identifiers and addresses of the platform services. A scene service. Keys are slash paths
// ("physics/gravity"); reading one that is not there is an error, so a misspelt key is found
// at once instead of running on a made-up value.
class Settings {
public:
    // Reads the file; a missing or malformed file leaves the settings empty and says why.
    bool Load(const std::filesystem::path& file, std::string* error = nullptr);
    void SetJson(nlohmann::json j) { _json = std::move(j); }
    const nlohmann::json& Json() const { return _json; }
    // The value at `path`; throws SettingsError naming the key when it is not there.
    const nlohmann::json& At(const std::string& path) const;
    // The value at `path`, or null when it is not there: for keys a file may leave out.
    const nlohmann::json* Find(const std::string& path) const;
    // Text or a number at `path`; throws SettingsError naming the key when it is not there
    // or holds something else.
    std::string String(const std::string& path) const;
    double Number(const std::string& path) const;

private:
    nlohmann::json _json = nlohmann::json::object();
};

}  // namespace eng
