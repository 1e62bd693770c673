#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/app/CommandLine.h"
#include "engine/assets/AppPaths.h"

namespace eng {

// Reads an environment variable; empty when unset or set to "".
using EnvLookup = std::function<std::optional<std::string>(const std::string& name)>;

// Where data and the save file are: the command line first, then the environment, then the
// defaults (data/ beside the program or in the working folder; the user's data folder).
class PathResolver {
public:
    static EnvLookup ProcessEnvironment();
    static AppPaths Resolve(const AppOptions& options, const EnvLookup& env, const std::filesystem::path& programDir);
    static std::filesystem::path DefaultSaveFile(const EnvLookup& env);
};

}  // namespace eng
