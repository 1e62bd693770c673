#pragma once
#include "engine/render/RenderDevice.h"

namespace eng {

class Object;
struct View;

// A picture placed in an object's local space, drawn through the object's whole transform
// (parents, rotation, mirroring scale) and a view.
struct WorldQuad {
    const Sprite* sprite = nullptr;
    Vec2 size{};                // local units
    Vec2 pivot{0.5f, 0.5f};     // normalised, from the picture's bottom-left
    Vec2 offset{};              // local units, added to where the pivot sits
    bool flipX = false, flipY = false;  // mirror about the pivot
    Color color = Color::White();
    Rect source{0, 0, 1, 1};    // normalised, from the picture's top-left

    void Draw(RenderDevice& device, const View& view, const Object& object) const;
};

// Draws four pixel corners (top-left, top-right, bottom-right, bottom-left of the picture):
// as a turned, mirrored rectangle when they form one, else as two triangles.
void DrawPictureCorners(RenderDevice& device, const Sprite* sprite, const Vec2 (&corners)[4], Color color,
                        Rect source);

}  // namespace eng
