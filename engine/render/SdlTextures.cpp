/*
 * Turns pictures held as 32-bit words, red in the lowest byte and alpha in the highest, into SDL
 * textures, and does the pixel work that can come before that: finding which parts need blending,
 * cutting, stretching, tinting and mirroring. Nothing is kept between calls; results come back by
 * value or, for a tint or mirror, in the caller's own buffer. PictureBands builds on RowBands
 * strip by strip, and its bands have the shape CutOut takes. Byte rounds colours the same way for
 * a texture's modulation and for a tint baked into pixels.
 */
#include "engine/render/SdlTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

// Rounds to the nearest step instead of truncating: 0.5 becomes 127.5 + 0.5 = 128. Values outside
// 0 to 1 are clamped first, so the cast cannot wrap.
Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255 + 0.5f); }

// SDL's modulation: channel * mod / 255, truncated.
std::uint32_t Scale(std::uint32_t channel, std::uint32_t mod) { return channel * mod / 255; }

}  // namespace

// The caller owns the texture and must destroy it. On failure the result is null and `opaque` is
// left as it was.
SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, const std::uint32_t* rgba, int width, int height,
                            std::string_view what, bool* opaque) {
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<std::uint32_t> argb(count);
    bool allOpaque = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = rgba[i];
        allOpaque = allOpaque && (p >> 24) == 0xffu;
        // Swaps red and blue for ARGB8888, leaving alpha and green in place: 0x80112233 becomes
        // 0x80332211.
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

// Modulation and blend mode stay on the texture until set again, so a texture shared by
// differently coloured draws needs this before each copy. Blending is dropped only when the
// rounded alpha is 255: 0.999 still counts as full, 0.99 gives 252 and blends.
void SetTextureLook(SDL_Texture* texture, bool opaque, Color color) {
    const Uint8 alpha = Byte(color.a);
    SDL_SetTextureColorMod(texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// Splits the rows from top to bottom into bands that don't overlap; wholly transparent rows get
// none. `pitch` counts pixels, not bytes, and zero or less means the rows are packed.
std::vector<PixelBand> RowBands(const std::uint32_t* rgba, int width, int height, int pitch) {
    if (pitch <= 0) pitch = width;
    // Thin opaque runs go in with the mixed rows around them: each band is a copy of its own.
    constexpr int kThinnest = 16;
    enum Kind { kClear, kOpaque, kMixed };
    struct Row {
        Kind kind;
        int first, last;  // columns that hold something
    };
    std::vector<Row> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* p = rgba + static_cast<std::ptrdiff_t>(y) * pitch;
        int first = width, last = -1;
        bool opaque = true;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = p[x] >> 24;
            opaque = opaque && a == 255;
            if (a != 0) first = std::min(first, x), last = x;
        }
        rows[static_cast<std::size_t>(y)] = {last < 0 ? kClear : opaque ? kOpaque : kMixed, first, last};
    }
    std::vector<PixelBand> bands;
    int y = 0;
    while (y < height) {
        const Row& start = rows[static_cast<std::size_t>(y)];
        int end = y + 1;
        while (end < height && rows[static_cast<std::size_t>(end)].kind == start.kind) ++end;
        // `start` refers into `rows`, so this demotion changes `start.kind` too and sends the run
        // into the mixed branch below.
        if (start.kind == kOpaque && end - y < kThinnest) {
            // Too thin to be worth a copy of its own: blend it with its neighbours.
            for (int r = y; r < end; ++r) rows[static_cast<std::size_t>(r)].kind = kMixed;
        }
        if (rows[static_cast<std::size_t>(y)].kind == kMixed) {
            int first = width, last = -1;
            // Starts again from `y`, since a mixed band may reach past the run measured above.
            // With rows 0-3 mixed, 4-13 opaque, 14-20 mixed and 21-60 opaque, the ten opaque rows
            // are absorbed and the band covers 0-20; the forty after it end the band and get their
            // own.
            end = y;
            while (end < height) {
                const Row& r = rows[static_cast<std::size_t>(end)];
                if (r.kind == kClear) break;
                if (r.kind == kOpaque) {
                    int run = end;
                    while (run < height && rows[static_cast<std::size_t>(run)].kind == kOpaque) ++run;
                    if (run - end >= kThinnest) break;
                    for (int k = end; k < run; ++k) rows[static_cast<std::size_t>(k)].kind = kMixed;
                }
                first = std::min(first, r.first), last = std::max(last, r.last);
                ++end;
            }
            bands.push_back({first, y, last - first + 1, end - y, false});
        } else if (start.kind == kOpaque) {
            bands.push_back({0, y, width, end - y, true});
        }
        y = end;
    }
    return bands;
}

// Bands never overlap, so a half-transparent pixel is not blended twice. A solid picture 150 wide
// is scanned as strips of 64, 64 and 22, whose bands join back into one.
std::vector<PixelBand> PictureBands(const std::uint32_t* rgba, int width, int height) {
    // Narrow enough that a hill's edge crosses few rows of a strip, wide enough that the
    // copies stay few.
    constexpr int kStrip = 64;
    std::vector<PixelBand> bands;
    for (int x = 0; x < width; x += kStrip) {
        const int w = std::min(kStrip, width - x);
        for (PixelBand band : RowBands(rgba + x, w, height, width)) {
            band.x += x;
            // A band the strip before ends against, of the same rows and kind, grows instead.
            auto joins = [&](const PixelBand& b) {
                return b.y == band.y && b.height == band.height && b.opaque == band.opaque && b.x + b.width == band.x;
            };
            auto it = std::find_if(bands.begin(), bands.end(), joins);
            if (it != bands.end()) it->width += band.width;
            else bands.push_back(band);
        }
    }
    return bands;
}

// The smallest box around pixels with any alpha. `opaque` is false even for a solid box, as that
// is not checked; a wholly transparent picture gives an empty band.
PixelBand ContentOf(const std::uint32_t* rgba, int width, int height) {
    int left = width, right = -1, top = height, bottom = -1;
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = rgba + static_cast<std::ptrdiff_t>(y) * width;
        int first = 0;
        while (first < width && row[first] >> 24 == 0) ++first;
        if (first == width) continue;
        // Needs no bounds check: `first` has already found a visible pixel where the scan must
        // stop.
        int last = width - 1;
        while (row[last] >> 24 == 0) --last;
        left = std::min(left, first), right = std::max(right, last);
        top = std::min(top, y), bottom = y;
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1, false};
}

// `part` must lie within the picture, as nothing is clipped here. The copy is packed, with
// `part.width` as its row length.
std::vector<std::uint32_t> CutOut(const std::uint32_t* rgba, int width, const PixelBand& part) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height));
    for (int y = 0; y < part.height; ++y)
        std::copy_n(rgba + static_cast<std::ptrdiff_t>(part.y + y) * width + part.x, part.width,
                    out.begin() + static_cast<std::ptrdiff_t>(y) * part.width);
    return out;
}

// Returns an empty vector on failure, so callers must check before using the pixels.
std::vector<std::uint32_t> Stretched(const std::uint32_t* rgba, int width, int height, int toWidth, int toHeight) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(toWidth) * static_cast<std::size_t>(toHeight));
    // Both surfaces borrow their memory: freeing them leaves `rgba` and `out` alone, and the
    // source is only read despite the cast.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(rgba), width, height, 32,
                                                           width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormatFrom(out.data(), toWidth, toHeight, 32, toWidth * 4,
                                                         SDL_PIXELFORMAT_RGBA32);
    const bool ok = from && to && SDL_SoftStretchLinear(from, nullptr, to, nullptr) == 0;
    if (!ok) spdlog::error("render: cannot stretch a {}x{} picture to {}x{}: {}", width, height, toWidth, toHeight, SDL_GetError());
    if (from) SDL_FreeSurface(from);
    if (to) SDL_FreeSurface(to);
    if (!ok) out.clear();
    return out;
}

// Works in place on packed rows.
void TintAndMirror(std::uint32_t* rgba, int width, int height, Color tint, bool flipX, bool flipY) {
    const std::uint32_t r = Byte(tint.r), g = Byte(tint.g), b = Byte(tint.b), a = Byte(tint.a);
    if (r != 255 || g != 255 || b != 255 || a != 255) {
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t p = rgba[i];
            // Truncates as SDL does, so a baked tint matches a modulated one: channel 200 with
            // tint 128 gives 25600 / 255 = 100.
            rgba[i] = Scale(p & 0xffu, r) | Scale(p >> 8 & 0xffu, g) << 8 | Scale(p >> 16 & 0xffu, b) << 16 |
                      Scale(p >> 24, a) << 24;
        }
    }
    const auto row = [&](int y) { return rgba + static_cast<std::ptrdiff_t>(y) * width; };
    if (flipX)
        for (int y = 0; y < height; ++y) std::reverse(row(y), row(y) + width);
    // Stops at half the height, or the rows would be swapped back. With five rows, 0 and 4 then 1
    // and 3 change places and row 2 stays.
    if (flipY)
        for (int y = 0; y < height / 2; ++y) std::swap_ranges(row(y), row(y) + width, row(height - 1 - y));
}

}  // namespace eng
