#pragma once
#include "engine/render/View.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

// An orthographic camera looking down the z axis at its object's position (moving the object
// shakes the view). The screen fitter sets the half-height so that the reference frame fits.
class Camera : public Component {
public:
    Camera();
    // Counts the cameras ever made, so that those looking for one know when to look again.
    static unsigned long long Made();

    float HalfHeight() const { return _halfHeight; }
    void SetHalfHeight(float units) { _halfHeight = units > 0 ? units : _halfHeight; }
    Color BackgroundColor() const { return _background; }
    void SetBackgroundColor(Color color) { _background = color; }
    // A camera marked main wins over the others; without one, the first enabled camera draws.
    bool IsMain() const { return _main; }
    void SetMain(bool main) { _main = main; }

    View ViewFor(Vec2 screenPixels) const;
    Vec2 ScreenToWorld(Vec2 pixels, Vec2 screenPixels) const { return ViewFor(screenPixels).ToWorld(pixels); }
    Vec2 WorldToScreen(Vec2 world, Vec2 screenPixels) const { return ViewFor(screenPixels).ToPixels(world); }

    static void Describe(Fields<Camera>& f);

private:
    float _halfHeight = 540;
    Color _background = Color::FromBytes(30, 34, 48);
    bool _main = false;
};

}  // namespace eng
