#pragma once
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/View.h"
#include "engine/ui/ImageFill.h"

namespace eng {

class Canvas;
class Object;

// Draws UI elements given in their own local space (canvas units, y up) onto the device,
// through their transforms and the root canvas's screen mapping.
class UiPainter {
public:
    UiPainter(RenderDevice& device, const Canvas& root);

    RenderDevice& Device() { return _device; }
    // Canvas units to pixels for text and outlines.
    float PixelsPerUnit() const { return _view.PixelsPerUnit(); }
    Vec2 ToPixels(const Object& object, Vec2 local) const;
    // The axis-aligned pixel box around a local rectangle (for clipping).
    Rect PixelBounds(const Object& object, Rect local) const;
    // The object's turn relative to the canvas, counter-clockwise degrees.
    float RotationOf(const Object& object) const;
    float ScaleOf(const Object& object) const;

    // A sprite (or plain colour) over `local`, showing the part `uv` of the picture
    // (normalised, from the bottom-left).
    void DrawRect(const Object& object, Rect local, const Sprite* sprite, Color color, Rect uv = {0, 0, 1, 1});
    // A fan of points normalised over `local` (first point the centre), textured alike.
    void DrawFan(const Object& object, Rect local, const Sprite* sprite, Color color, const std::vector<Vec2>& fan);
    // Pieces of one sprite in local space, in one batch.
    void DrawPieces(const Object& object, const std::vector<ImagePiece>& pieces, const Sprite* sprite, Color color);

private:
    // The pixel corners of a local rectangle: top-left, top-right, bottom-right, bottom-left.
    void Corners(const Object& object, Rect local, Vec2 (&out)[4]) const;

    RenderDevice& _device;
    const Canvas& _root;
    View _view;
};

}  // namespace eng
