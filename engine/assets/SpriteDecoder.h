#pragma once
#include <optional>
#include <string>

#include "engine/assets/Sprite.h"
#include "engine/scene/Math.h"

namespace eng {

// Turns SVG or PNG bytes into an RGBA8888 sprite. Safe on any thread: no video, no textures.
class SpriteDecoder {
public:
    // ".svg" or ".png" (any case).
    static bool Handles(const std::string& extension);
    // An SVG is rasterised at `density` pixels per unit of its viewBox; a PNG keeps its pixels
    // and is as many units wide. Nothing, and the reason in `error`, when it cannot be read.
    static std::optional<Sprite> Decode(const std::string& name, const std::string& extension,
                                        const std::string& bytes, float density, std::string* error);
    // The SVG's own size: its viewBox, else its width and height.
    static std::optional<Vec2> SvgSize(const std::string& svg);
    // Call once on the main thread before decoding PNGs on a worker.
    static void Prepare();
};

}  // namespace eng
