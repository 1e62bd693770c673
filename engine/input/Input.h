#pragma once
#include "engine/scene/Math.h"

namespace eng {

// The primary pointer (first touch or the left mouse button) and the back key, as seen in
// the current frame. A scene service, fed before each frame by the window (SDL events) or by
// a script, and read by the UI and the game.
class Input {
public:
    // Frame edges. Down and up can both be true when a tap starts and ends in one frame.
    bool PointerDown() const { return _down; }
    bool PointerHeld() const { return _held; }
    bool PointerUp() const { return _up; }
    Vec2 PointerPosition() const { return _position; }  // window pixels, origin top-left
    bool IsTouch() const { return _touch; }
    int TouchCount() const { return _held || _down ? (_touch ? 1 : 0) : 0; }
    bool BackDown() const { return _back; }

    // The window's size in pixels, for turning positions into world or canvas units.
    Vec2 ScreenSize() const { return _screen; }
    void SetScreenSize(Vec2 pixels) { _screen = pixels; }

    // Set by the UI when the pointer's press this frame landed on an element: the world must
    // then ignore it.
    bool PointerOverUI() const { return _overUI; }
    void SetPointerOverUI(bool over) { _overUI = over; }

    // Feeding, by the event source, between frames.
    void BeginFrame() {
        _down = _up = _back = false;
        _overUI = false;
    }
    void Press(Vec2 pixels, bool touch = false) {
        _position = pixels;
        _touch = touch;
        if (!_held) _down = true;
        _held = true;
    }
    void Move(Vec2 pixels) { _position = pixels; }
    void Release(Vec2 pixels) {
        _position = pixels;
        if (_held) _up = true;
        _held = false;
    }
    void Release() { Release(_position); }
    void Back() { _back = true; }

private:
    bool _down = false, _held = false, _up = false, _back = false, _touch = false, _overUI = false;
    Vec2 _position{};
    Vec2 _screen{1280, 720};
};

}  // namespace eng
