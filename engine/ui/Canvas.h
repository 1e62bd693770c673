#pragma once
#include "engine/render/Rect.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

// Root of a screen-space UI tree, drawn above the world. The reference resolution is fitted
// to the window so that all of it stays visible and the surplus goes to one axis only (the
// same rule the game's screen fitter applies to the camera): a 2340 x 1080 window shows a
// 2340 x 1080 canvas over a 1920 x 1080 reference, a 1440 x 1080 window 1920 x 1440.
// The UI system feeds the window size every frame, so a resize re-lays the tree out.
// Canvas units: origin at the canvas centre, y up, the same scale on both axes.
class Canvas : public Component {
public:
    Vec2 ReferenceResolution{1920, 1080};
    int SortingOrder = 0;          // higher draws later, on top
    bool OverrideSorting = false;  // a canvas inside another draws on its own by SortingOrder

    void Awake() override;

    void SetScreenSize(Vec2 pixels);
    Vec2 ScreenSize() const { return _screen; }
    Vec2 VisibleSize() const { return _visible; }
    // The canvas's own rectangle, in canvas units around its object.
    Rect LocalRect() const { return {-_visible.x / 2, -_visible.y / 2, _visible.x, _visible.y}; }
    View GetView() const;
    Vec2 ToPixels(Vec2 canvasPoint) const { return GetView().ToPixels(canvasPoint); }
    Vec2 ToCanvas(Vec2 pixels) const { return GetView().ToWorld(pixels); }

    // Not inside another canvas: owns the screen mapping of everything below it.
    bool IsRoot() const;
    // Top of its own drawing order: a root, or a canvas inside another overriding its sorting.
    bool IsSortingRoot() const { return OverrideSorting || IsRoot(); }
    static Canvas* RootOf(const Object* object);
    static Canvas* SortingRootOf(const Object* object);
    // Coordinates of this canvas's object space for a point given in `object`'s local space.
    Vec2 FromLocal(const Object& object, Vec2 local) const;
    Vec2 ToLocal(const Object& object, Vec2 canvasPoint) const;

    static void Describe(Fields<Canvas>& f);

private:
    Vec2 _screen{1920, 1080};
    Vec2 _visible{1920, 1080};
};

}  // namespace eng
