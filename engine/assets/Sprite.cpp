/*
 * Rasterises a sprite's SVG when its pixels are first needed and keeps them; a failure is logged
 * and tried again on the next call.
 */
#include "engine/assets/Sprite.h"

#include <spdlog/spdlog.h>

#include "engine/assets/SpriteDecoder.h"

namespace eng {

bool Sprite::EnsurePixels() const {
    if (!pixels.empty()) return true;
    if (!svg || pixelWidth <= 0 || pixelHeight <= 0) return false;
    std::string error;
    pixels = SpriteDecoder::Rasterise(*svg, pixelWidth, pixelHeight, &error);
    if (pixels.empty()) spdlog::error("sprite '{}': {}", name, error);
    return !pixels.empty();
}

}  // namespace eng
