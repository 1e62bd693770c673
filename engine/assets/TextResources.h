#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace eng {

class Scene;

// Text resources by name from the data folder: Load("Config/weapon") reads
// <dataDir>/Config/weapon.txt. Names are relative and never leave the data folder.
class TextResources {
public:
    explicit TextResources(Scene& scene);  // the data folder of the scene's AppPaths
    explicit TextResources(std::filesystem::path dataDir);

    // The file's bytes as they are; nothing (and a log line) when the name is refused or absent.
    std::optional<std::string> Load(const std::string& name) const;

    // Relative, forward slashes, no "..", no drive or root: a name that stays inside the folder.
    static bool IsSafeName(const std::string& name);

private:
    std::filesystem::path DataDir() const;

    Scene* _scene = nullptr;
    std::filesystem::path _dataDir;
};

}  // namespace eng
