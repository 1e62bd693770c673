#include "engine/render/SdlTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// SDL's modulation: channel * mod / 255, truncated.
std::uint32_t Scale(std::uint32_t channel, std::uint32_t mod) { return channel * mod / 255; }

}  // namespace

SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, const std::uint32_t* rgba, int width, int height,
                            std::string_view what, bool* opaque) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint32_t> argb(count);
    bool allOpaque = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = rgba[i];
        allOpaque = allOpaque && (p >> 24) == 0xffu;
        argb[i] = (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) {
        spdlog::error("render: cannot make a texture for {}: {}", what, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, argb.data(), width * 4);
    SDL_SetTextureBlendMode(texture, allOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (opaque) *opaque = allOpaque;
    return texture;
}

void SetTextureLook(SDL_Texture* texture, bool opaque, Color color) {
    const Uint8 alpha = Byte(color.a);
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

void TintAndMirror(std::uint32_t* rgba, int width, int height, Color tint, bool flipX, bool flipY) {
    const std::uint32_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    if (r != 255 || g != 255 || b != 255 || a != 255) {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = rgba[i];
            rgba[i] = Scale(p & 0xffu, r) | Scale(p >> 8 & 0xffu, g) << 8 | Scale(p >> 16 & 0xffu, b) << 16 |
                      Scale(p >> 24, a) << 24;
        }
    }
    const auto row = [&](int y) { return rgba + static_cast<std::ptrdiff_t>(y) * width; };
    if (flipX)
        for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
    if (flipY)
        for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y) + width, row(height - 1 - y));
}

}  // namespace eng
