/*
 * Chooses the save file and the data folder, taking the first source that names one. The
 * environment comes in as a function, so the choice can be made against other variables than the
 * process's own, which ProcessEnvironment supplies.
 */
#include "engine/app/PathResolver.h"

#include <cstdlib>

namespace eng {

EnvLookup PathResolver::ProcessEnvironment() {
    return [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        if (!v || !*v) return std::nullopt;
        return std::string(v);
    };
}

std::filesystem::path PathResolver::DefaultSaveFile(const EnvLookup& env) {
    std::filesystem::path base;
    if (auto xdg = env("XDG_DATA_HOME"))
        base = *xdg;
    else if (auto home = env("HOME"))
        base = std::filesystem::path(*home) / ".local" / "share";
    else
        base = ".";
    return base / "brightkeep" / "save.db";
}

AppPaths PathResolver::Resolve(const AppOptions& options, const EnvLookup& env,
                               const std::filesystem::path& programDir) {
    AppPaths paths;
    if (options.save)
        paths.saveFile = *options.save;
    else if (auto fromEnv = env("BRIGHTKEEP_SAVE"))
        paths.saveFile = *fromEnv;
    else
        paths.saveFile = DefaultSaveFile(env);

    // With an error code is_directory does not throw: a folder that cannot be examined counts as
    // absent, and the relative "data" is used. Paths given by option or variable are taken
    // unchecked.
    std::error_code ec;
    if (options.data)
        paths.dataDir = *options.data;
    else if (auto fromEnv = env("BRIGHTKEEP_DATA"))
        paths.dataDir = *fromEnv;
    else if (!programDir.empty() && std::filesystem::is_directory(programDir / "data", ec))
        paths.dataDir = programDir / "data";
    else
        paths.dataDir = "data";
    return paths;
}

}  // namespace eng
