/*
 * Reads text files by name from the data folder, which comes from the scene's AppPaths or from a
 * fixed path given at construction. Load checks the name with IsSafeName before it builds any path
 * from it.
 */
#include "engine/assets/TextResources.h"

#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "engine/assets/AppPaths.h"
#include "engine/scene/Scene.h"

namespace eng {

TextResources::TextResources(Scene& scene) : _scene(&scene) {}

TextResources::TextResources(std::filesystem::path dataDir) : _dataDir(std::move(dataDir)) {}

std::filesystem::path TextResources::DataDir() const {
    // Looked up on each call, so a data folder changed in AppPaths applies to the next Load.
    return _scene ? _scene->Get<AppPaths>().dataDir : _dataDir;
}

bool TextResources::IsSafeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    std::size_t start = 0;
    // Compares whole parts between slashes: "maps/../x" is refused, while "a..b" passes.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        std::string part = name.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part == "..") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::optional<std::string> TextResources::Load(const std::string& name) const {
    if (!IsSafeName(name)) {
        spdlog::error("text resource '{}' refused: names are relative to the data folder", name);
        return std::nullopt;
    }
    const std::filesystem::path dir = DataDir();
    const bool hasTxt = name.size() > 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
    // "intro" tries "intro.txt" and then "intro"; a name that already ends in ".txt" is not given
    // a second one.
    const std::string candidates[] = {hasTxt ? name : name + ".txt", name};
    for (const std::string& candidate : candidates) {
        std::error_code ec;
        const std::filesystem::path file = dir / candidate;
        // With an error code a missing file does not throw; it just moves on to the next
        // candidate.
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) break;
        // An empty file gives an empty string, which differs from the nothing returned when no
        // file is found.
        return text.str();
    }
    spdlog::warn("text resource '{}' not found in {}", name, dir.string());
    return std::nullopt;
}

}  // namespace eng
