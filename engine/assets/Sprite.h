#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Math.h"

namespace eng {

// A picture from the sprite archive, rasterised when the archive loads. Its size in world
// units is the SVG's viewBox (or the PNG's pixels); the raster may be denser.
struct Sprite {
    std::string name;
    float unitWidth = 0, unitHeight = 0;  // size in world (reference) units
    int pixelWidth = 0, pixelHeight = 0;  // size of the raster
    std::vector<std::uint32_t> pixels;    // RGBA8888 (R in the lowest byte), rows from the top

    Vec2 Size() const { return {unitWidth, unitHeight}; }
};

}  // namespace eng
