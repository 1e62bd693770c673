#pragma once
#include "engine/scene/Math.h"

namespace eng {
class Scene;
}

// The bot's finger on the screen: it feeds the scene's pointer and back key before a frame,
// as the window's events do, at the pixels where a player would touch.
class AutoplayFinger {
public:
    explicit AutoplayFinger(eng::Scene& scene) : _scene(scene) {}

    // Before each frame: lifts the finger of last frame's tap; true when it did, and then the
    // finger does nothing else this frame (a press now would hold the button down).
    bool BeginFrame();

    // Touches the button at an object path for one frame; false when no such button is shown.
    bool TapButton(const char* path);
    // Touches a point of the world for one frame.
    void TapAt(eng::Vec3 world);
    void Press(eng::Vec3 world);
    void Move(eng::Vec3 world);
    void Release();
    bool IsDown() const { return _down; }
    void Back();

private:
    eng::Vec2 ToPixels(eng::Vec3 world) const;

    eng::Scene& _scene;
    bool _tapping = false;
    bool _down = false;
};
