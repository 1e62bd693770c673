#pragma once
#include <optional>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Math.h"

namespace eng {

// Turns SVG or PNG bytes into an RGBA8888 sprite. Safe on any thread: no video, no textures.
class SpriteDecoder {
public:
    // ".svg" or ".png" (any case).
    static bool Handles(const std::string& extension);
    // An SVG is rasterised at `density` pixels per unit of its viewBox; a PNG keeps its pixels
    // and is as many units wide. Nothing, and the reason in `error`, when it cannot be read
    // or its pixels would pass 8192 a side or 4096 x 4096 in all.
    static std::optional<Sprite> Decode(const std::string& name, const std::string& extension,
                                        const std::string& bytes, float density, std::string* error);
    // The same without pixels for an SVG: sizes from its viewBox and the source kept, so that
    // Sprite::EnsurePixels makes them when something draws it. PNGs are decoded at once.
    static std::optional<Sprite> DecodeLater(const std::string& name, const std::string& extension,
                                             const std::string& bytes, float density, std::string* error);
    // An SVG's pixels at `width` x `height`, RGBA8888, its view box stretched to fill them;
    // empty, and the reason in `error`, when it cannot be drawn.
    static std::vector<std::uint32_t> Rasterise(const std::string& svg, int width, int height, std::string* error);
    // The raster size of `units` at `density` pixels a unit.
    static std::pair<int, int> RasterSize(Vec2 units, float density);
    // The SVG's own size: its viewBox, else its width and height.
    static std::optional<Vec2> SvgSize(const std::string& svg);
    // Call once on the main thread before decoding PNGs on a worker.
    static void Prepare();
};

}  // namespace eng
