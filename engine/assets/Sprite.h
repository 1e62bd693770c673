#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace eng {

// A picture from the sprite archive. Its size in world units is the SVG's viewBox (or the
// PNG's pixels); the raster may be denser. An SVG sprite keeps its source, so it can be
// rasterised later (a run that draws nothing never does) or again at the size it is shown.
struct Sprite {
    std::string name;
    float unitWidth = 0, unitHeight = 0;  // size in world (reference) units
    int pixelWidth = 0, pixelHeight = 0;  // size of the raster
    // RGBA8888 (R in the lowest byte), rows from the top. Empty until made when the sprite
    // was loaded without pixels: whatever draws it calls EnsurePixels first.
    mutable std::vector<std::uint32_t> pixels;
    std::shared_ptr<const std::string> svg = nullptr;  // the source, for SVG sprites

    Vec2 Size() const { return {unitWidth, unitHeight}; }
    // Rasterises the source at the sprite's pixel size if that has not happened yet. False
    // when there are no pixels and none can be made.
    bool EnsurePixels() const;
};

}  // namespace eng
