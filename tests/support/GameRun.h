#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct GameRun {
    int code = -1;  // the exit status, -1 when it did not exit normally
    std::vector<nlohmann::json> dumps;
};

// Runs the built executable (BRIGHTKEEP_BIN) with `args`, standard error dropped, and keeps every
// line of its standard output that reads as JSON.
GameRun RunGame(const std::string& args);

// Runs a script of tests/scripts as ctest does (headless, seed 7) on the save at `save`, with
// the options of its first line "# run: ...".
GameRun RunScript(const std::string& script, const std::filesystem::path& save);
