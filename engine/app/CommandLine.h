#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/PresenterMode.h"

namespace eng {

// What the command line asked for. Empty optionals fall back to the environment or defaults.
struct AppOptions {
    PresenterMode mode = PresenterMode::Window;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> save;
    std::optional<std::filesystem::path> data;
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    double screenshotAt = 0;         // seconds of run time
    std::optional<double> seconds;   // stop after this much run time
    std::optional<double> speed;     // pace a fixed-step run at this many times real time
    std::string scene;               // empty: the game's own start
    std::string enemies;             // for a scene that sets up combatants: kinds, comma-separated
    std::string wear;                // for such a scene: what they wear, as the scene reads it
    std::optional<std::pair<int, int>> size;  // window or offscreen size in pixels, over the settings
    bool fight = false;              // the combatants a scene sets up attack, too
    int weapon = 0;                  // for a scene with a player: the weapon it holds (0: the saved one)
    bool autoplay = false;
    bool dump = false;
    bool help = false;
};

// A bad option or value; the message is meant for the user as it stands.
class CommandLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CommandLine {
public:
    // `args` without the program name. Accepts "--name value" and "--name=value".
    static AppOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace eng
