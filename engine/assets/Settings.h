#pragma once
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// data/settings.json: window, physics layers and matrix, sorting layers, and the keys,
// identifiers and addresses of the platform services. A scene service.
class Settings {
public:
    // Reads the file; a missing or malformed file leaves the settings empty and says why.
    bool Load(const std::filesystem::path& file, std::string* error = nullptr);
    void SetJson(nlohmann::json j) { _json = std::move(j); }
    const nlohmann::json& Json() const { return _json; }
    // Value at a slash path ("physics/gravity"), or null.
    const nlohmann::json& At(const std::string& path) const;
    std::string String(const std::string& path, const std::string& fallback = "") const;
    double Number(const std::string& path, double fallback = 0) const;

private:
    nlohmann::json _json = nlohmann::json::object();
};

}  // namespace eng
