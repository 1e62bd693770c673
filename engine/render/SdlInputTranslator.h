#pragma once
#include <cstdint>

#include "engine/scene/Math.h"

union SDL_Event;

namespace eng {

class Input;

// Turns SDL events into the primary pointer and the back key: the left mouse button and the
// first finger down are the pointer (positions in drawable pixels), Escape and the Android
// back key are "back". Other fingers and buttons are ignored.
class SdlInputTranslator {
public:
    // Window points to drawable pixels (high-DPI screens have more pixels than points).
    void SetScale(Vec2 pixelsPerPoint) { _scale = pixelsPerPoint; }
    void SetDrawableSize(Vec2 pixels) { _drawable = pixels; }

    // False for a quit request (the window was closed).
    bool Translate(const SDL_Event& event, Input& input);

private:
    Vec2 MousePixels(int x, int y) const { return {x * _scale.x, y * _scale.y}; }
    Vec2 FingerPixels(float x, float y) const { return {x * _drawable.x, y * _drawable.y}; }

    Vec2 _scale{1, 1};
    Vec2 _drawable{1280, 720};
    bool _fingerDown = false;
    std::int64_t _finger = 0;
};

}  // namespace eng
