#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Scene;
}

// Puts the game's root scene (data/scenes/Main.json) into an engine scene; the root's
// creation starts everything else.
namespace GameBoot {

// False (and a log line) when the boot scene cannot be read.
bool Boot(eng::Scene& scene);
// The game's part of a state dump: scene, level, gold, screens shown.
nlohmann::json Dump(eng::Scene& scene);

}  // namespace GameBoot
