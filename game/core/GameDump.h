#pragma once
#include <nlohmann/json.hpp>

namespace eng {
class Scene;
}

// What `--dump` and the script's `dump` print of the game, for tests to assert on.
namespace GameDump {

// Scene, level, gold, the round (running, won, enemies down), the battle screen's panels, the
// player, the living enemies, projectiles, the reward box and panel, screens shown.
nlohmann::json Dump(eng::Scene& scene);

}  // namespace GameDump
