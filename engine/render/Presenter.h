#pragma once
#include <filesystem>

#include "engine/render/PresenterMode.h"
#include "engine/scene/Math.h"

namespace eng {

class Scene;
class Input;

// What shows a scene to a person: a window, an offscreen surface, or nothing (headless).
class Presenter {
public:
    virtual ~Presenter() = default;
    // Moves window and device events into the input state (the loop has already called
    // input.BeginFrame()); false once the user closed the window.
    virtual bool PumpEvents(Input& input) = 0;
    // Draws the scene's current frame.
    virtual void Present(Scene& scene) = 0;
    // Writes the last presented frame as a PNG; false (and a log line) when it cannot.
    virtual bool SaveScreenshot(Scene& scene, const std::filesystem::path& file) = 0;
    // Size of the drawable area in pixels.
    virtual Vec2 ScreenSize() const = 0;
    // True when frames follow the display's clock (a real window): the loop then uses real time.
    virtual bool RealTime() const { return false; }
};

}  // namespace eng
