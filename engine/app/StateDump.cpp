#include "engine/app/StateDump.h"

#include <cmath>

#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Screens and top-level things sit within two levels ("Canvas/StartView"); deeper parts are
// noise in a one-line dump.
constexpr int kShownDepth = 2;

// Float sums such as 60 x 1/60 read 1.0000000298 unrounded.
double Rounded(double value) { return std::round(value * 10000) / 10000; }

void CollectShown(const Object& object, int depth, nlohmann::json& out) {
    if (!object.ActiveInHierarchy() || object.IsDestroyed()) return;
    out.push_back(object.Path());
    if (depth >= kShownDepth) return;
    for (auto& child : object.Children()) CollectShown(*child, depth + 1, out);
}

}  // namespace

nlohmann::json StateDump::Make(Scene& scene, const std::string& sceneName, const GameDump& game) {
    const Clock& clock = scene.GetClock();
    nlohmann::json objects = nlohmann::json::array();
    for (auto& root : scene.Roots()) CollectShown(*root, 1, objects);
    nlohmann::json dump = {
        {"time", Rounded(clock.UnscaledTime())},
        {"frame", clock.FrameCount()},
        {"timeScale", Rounded(clock.TimeScale())},
        {"scene", sceneName},
        {"objects", objects},
        // The gameplay stream's next draw, not taken: runs that drew differently part here.
        {"gameplayRandom", Random(scene.GameplayRandom()).Next()},
    };
    if (game) {
        nlohmann::json extra = game(scene);
        if (extra.is_object()) dump.update(extra);
    }
    return dump;
}

std::string StateDump::Line(const nlohmann::json& dump) {
    return dump.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace eng
