/*
 * Keeps a map from looks to textures, filled on demand. Find notes the frame of each request and
 * calls Make on the second of two consecutive ones; Make gets the sprite's pixels at the wanted
 * size, tints and mirrors them, cuts them if asked and uploads the result. The map owns the
 * textures, so the destructor, Forget and Evict destroy each one before its entry goes. Find and
 * Evict must be given frame numbers from the same counter.
 */
#include "engine/render/ShownRasters.h"

#include <string>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

#include "engine/assets/Sprite.h"
#include "engine/assets/SpriteDecoder.h"
#include "engine/render/SdlTextures.h"

namespace eng {

std::size_t ShownRasters::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>()(k.sprite);
    // The unsigned cast stops a negative height from spreading its sign bits over the width. The
    // tint moves up three bits to make room for the flags: 0xffffffff with only flipX set gives
    // 0x7fffffffc.
    const std::uint64_t parts[] = {static_cast<std::uint64_t>(k.width) << 32 | static_cast<std::uint32_t>(k.height),
                                   static_cast<std::uint64_t>(k.tint) << 3 | k.flipX << 2 | k.flipY << 1 | k.cut};
    for (std::uint64_t v : parts) h = (h ^ std::hash<std::uint64_t>()(v)) * 0x9e3779b97f4a7c15ull;
    return h;
}

ShownRasters::~ShownRasters() {
    for (auto& [key, entry] : _entries)
        if (entry.made.texture) SDL_DestroyTexture(entry.made.texture);
}

const ShownRasters::Texture* ShownRasters::Find(const Key& key, int frame) {
    auto [it, added] = _entries.try_emplace(key);
    Entry& entry = it->second;
    const int last = entry.lastFrame;
    entry.lastFrame = frame;
    // A look first asked for in frame 7 is only recorded; asked for again in frame 8, it is made.
    // Testing `added` matters because a new entry's lastFrame is 0, which would pass for a request
    // in frame 0 when the frame is 1. `failed` stops a look that cannot be made from being tried
    // again on each draw.
    if (!added && !entry.failed && !entry.made.texture && last == frame - 1) {
        entry.made = Make(key);
        entry.failed = !entry.made.texture;
    }
    // The pointer leads into the map's own node, so later insertions leave it valid, but Forget or
    // Evict may end it.
    return entry.made.texture ? &entry.made : nullptr;
}

ShownRasters::Texture ShownRasters::Make(const Key& key) const {
    const Sprite& sprite = *key.sprite;
    std::vector<std::uint32_t> pixels;
    if (sprite.svg) {
        std::string error;
        pixels = SpriteDecoder::Rasterise(*sprite.svg, key.width, key.height, &error);
        if (pixels.empty()) spdlog::error("sprite '{}' at {}x{}: {}", sprite.name, key.width, key.height, error);
    } else if (sprite.EnsurePixels()) {
        pixels = key.width == sprite.pixelWidth && key.height == sprite.pixelHeight
                     ? sprite.pixels
                     : Stretched(sprite.pixels.data(), sprite.pixelWidth, sprite.pixelHeight, key.width, key.height);
    }
    if (pixels.empty()) return {};
    Color tint = Color::FromBytes(key.tint & 0xff, key.tint >> 8 & 0xff, key.tint >> 16 & 0xff, key.tint >> 24);
    TintAndMirror(pixels.data(), key.width, key.height, tint, key.flipX, key.flipY);
    Texture made{nullptr, false, {}, 0, 0, key.width, key.height};
    if (key.cut) {
        const PixelBand content = ContentOf(pixels.data(), key.width, key.height);
        // A wholly clear picture yields no texture, which Find records as failed.
        if (content.width <= 0) return {};
        pixels = CutOut(pixels.data(), key.width, content);
        made.x = content.x, made.y = content.y, made.width = content.width, made.height = content.height;
    }
    made.texture = MakeSdlTexture(_renderer, pixels.data(), made.width, made.height, "sprite '" + sprite.name + "'",
                                  &made.opaque);
    if (made.texture && !key.cut) made.bands = PictureBands(pixels.data(), made.width, made.height);
    // The pixels are freed when Make returns, so a hook that needs them later must copy them.
    if (made.texture && _onMade) _onMade(made.texture, pixels.data(), made.width, made.height);
    return made;
}

// Keys hold the bare sprite address, so call this before a sprite is destroyed: a new one at the
// same address could otherwise match its old looks.
void ShownRasters::Forget(const Sprite* sprite) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->first.sprite != sprite) {
            ++it;
            continue;
        }
        if (it->second.made.texture) SDL_DestroyTexture(it->second.made.texture);
        it = _entries.erase(it);
    }
}

void ShownRasters::Evict(int frame, int keepFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // A look never made is only worth keeping while it may be asked for again next frame.
        const int keep = it->second.made.texture ? keepFrames : 1;
        // With keepFrames 60, a made look last drawn in frame 10 stays through frame 70, while one
        // without a texture goes in frame 12.
        if (frame - it->second.lastFrame <= keep) {
            ++it;
            continue;
        }
        if (it->second.made.texture) SDL_DestroyTexture(it->second.made.texture);
        it = _entries.erase(it);
    }
}

}  // namespace eng
