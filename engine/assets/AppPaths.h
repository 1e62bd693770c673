#pragma once
#include <filesystem>

namespace eng {

// Where the application reads its data and keeps the player's files. A scene service set by
// the application at start.
struct AppPaths {
    std::filesystem::path dataDir;   // archives, Config/ tables, scenes/, settings.json
    std::filesystem::path saveFile;  // the key-value store
    std::filesystem::path saveDir() const { return saveFile.parent_path(); }  // logs, channels
};

}  // namespace eng
