#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Scene;

// The state of a run as one JSON object: run time, frame, time scale, scene, the shown
// objects, the gameplay random stream's position, and the game's own fields (which win over
// the engine's on a clash).
class StateDump {
public:
    using GameDump = std::function<nlohmann::json(Scene&)>;
    static nlohmann::json Make(Scene& scene, const std::string& sceneName, const GameDump& game);
    // One line, invalid UTF-8 replaced rather than thrown on.
    static std::string Line(const nlohmann::json& dump);
};

}  // namespace eng
