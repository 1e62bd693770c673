#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/input/ReferenceFrame.h"
#include "engine/scene/Math.h"

namespace eng {

class Scene;

// How scripted input finds its way onto the screen. A scene service: the UI fills
// `buttonCentre`, and whoever fits the screen differently may replace `toPixels`.
struct ScriptTargets {
    // Window-pixel centre of the button at an object path; empty when that object is no
    // button that can be clicked.
    std::function<std::optional<Vec2>(Scene&, const std::string& path)> buttonCentre;
    // Reference-frame point to window pixels.
    std::function<Vec2(Vec2 reference, Vec2 screen)> toPixels = ReferenceFrame::ToPixels;
};

}  // namespace eng
