#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// A static texture from RGBA8888 pixels (R in the lowest byte), stored in the software
// target's own ARGB8888 order so that copies need no swizzle. Null (and a log line) when SDL
// cannot make it. `opaque` tells whether every pixel is: those copy without blending.
SDL_Texture* MakeSdlTexture(SDL_Renderer* renderer, const std::uint32_t* rgba, int width, int height,
                            std::string_view what, bool* opaque);

// Colour and alpha modulation for the next copy; blending only where it can change a pixel.
void SetTextureLook(SDL_Texture* texture, bool opaque, Color color);

// Rows of a picture that hold something, as bands: copied band by band, clear rows cost
// nothing and opaque ones need no blending. A band of mixed rows is cut to the columns
// that hold something. `pitch` (pixels a row, 0: the width) reads a part of a wider picture.
struct PixelBand {
    int x = 0, y = 0, width = 0, height = 0;
    bool opaque = false;
};
std::vector<PixelBand> RowBands(const std::uint32_t* rgba, int width, int height, int pitch = 0);
// The same for each strip of columns of a wide picture, side by side bands of the same rows
// made one: a hill's edge then blends over a few rows of each strip, not over every row it
// crosses anywhere.
std::vector<PixelBand> PictureBands(const std::uint32_t* rgba, int width, int height);

// The smallest rectangle that holds every pixel that is not clear (empty when none is), and
// a copy of that part of a picture `width` pixels wide.
PixelBand ContentOf(const std::uint32_t* rgba, int width, int height);
std::vector<std::uint32_t> CutOut(const std::uint32_t* rgba, int width, const PixelBand& part);

// RGBA8888 pixels stretched to `toWidth` x `toHeight`, mixing the nearest four as SDL's
// software renderer does when it stretches; empty when SDL cannot.
std::vector<std::uint32_t> Stretched(const std::uint32_t* rgba, int width, int height, int toWidth, int toHeight);

// RGBA8888 pixels multiplied by `tint` and mirrored as asked, in place.
void TintAndMirror(std::uint32_t* rgba, int width, int height, Color tint, bool flipX, bool flipY);

}  // namespace eng
