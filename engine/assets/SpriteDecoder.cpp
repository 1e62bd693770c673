/*
 * Turns the bytes of an SVG or PNG into a Sprite with SDL_image. DecodeLater does the common part:
 * it works out the sizes, refuses those over the limits and either keeps the SVG source or decodes
 * the PNG. Decode calls it and adds the pixels of an SVG through Rasterise, which rewrites the
 * start tag so that the picture fills the raster. Both kinds end in TakePixels, which gives them
 * one pixel format. Failures come back as an empty result, with the reason in `error` if the
 * caller passed one.
 */
#include "engine/assets/SpriteDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/fmt/fmt.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// above 127 can be.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The value of attribute `name` in the <svg> start tag, or nothing.
std::optional<std::string> SvgAttribute(const std::string& svg, const std::string& name) {
    std::size_t start = svg.find("<svg");
    if (start == std::string::npos) return std::nullopt;
    std::size_t end = svg.find('>', start);
    const std::string tag = svg.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // The name may also turn up inside another word, so the search goes on until a match has white
    // space before it and '=' after it. Looking for "width", it passes over the one in
    // "stroke-width" because of the '-' in front.
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (!wordStart || eq == std::string::npos || tag[eq] != '=') continue;
        std::size_t quote = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (quote == std::string::npos || (tag[quote] != '"' && tag[quote] != '\'')) continue;
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        std::size_t close = tag.find(tag[quote], quote + 1);
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(quote + 1, close - quote - 1);
    }
    return std::nullopt;
}

// Reads the leading number and ignores what follows, so "64px" gives 64. Text with no number in
// front gives nothing, and so does zero, a negative or NaN; the test is written as !(v > 0)
// because any comparison with NaN is false.
std::optional<float> Length(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text->c_str(), &end);
    if (end == text->c_str() || !(v > 0)) return std::nullopt;
    return v;
}

// No sprite of ours comes near this; a damaged or hostile file must not ask for gigabytes.
constexpr double kMaxSide = 8192;
// The area has a limit of its own because two permitted sides can still be too much together: 8192
// x 2048 just fits, while 8192 x 4096 is refused.
constexpr double kMaxPixels = 4096.0 * 4096.0;

// Gives an empty string when the size is acceptable, else the reason. It takes doubles so that
// neither a huge side nor the product can overflow before it is compared.
std::string TooLarge(double width, double height) {
    if (width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels) return "";
    return fmt::format("{:.0f} x {:.0f} pixels is too large (at most {:.0f} a side and {:.0f} in all)", width, height,
                       kMaxSide, kMaxPixels);
}

// The width and height a PNG's header states, read before anything is allocated for it.
std::optional<std::pair<double, double>> PngSize(const std::string& png) {
    // In a PNG an 8-byte signature and a 4-byte chunk length come before "IHDR", hence offset 12;
    // width and height follow at 16 and 20, so 24 bytes are enough.
    if (png.size() < 24 || png.compare(12, 4, "IHDR") != 0) return std::nullopt;
    auto u32 = [&](std::size_t at) {
        double v = 0;
        // The numbers are stored high byte first: bytes 0, 0, 1, 44 give 1 * 256 + 44 = 300.
        for (std::size_t i = 0; i < 4; ++i) v = v * 256 + static_cast<unsigned char>(png[at + i]);
        return v;
    };
    return std::pair{u32(16), u32(20)};
}

}  // namespace

bool SpriteDecoder::Handles(const std::string& extension) {
    const std::string ext = Lower(extension);
    return ext == ".svg" || ext == ".png";
}

void SpriteDecoder::Prepare() { IMG_Init(IMG_INIT_PNG); }

std::optional<Vec2> SpriteDecoder::SvgSize(const std::string& svg) {
    if (auto box = SvgAttribute(svg, "viewBox")) {
        std::string numbers = *box;
        // SVG allows commas or spaces between the four numbers, and sscanf is given only the space
        // form. "0,0,64,32" gives 64 x 32; a box that does not yield four numbers with a positive
        // size falls through to width and height.
        std::replace(numbers.begin(), numbers.end(), ',', ' ');
        float minX = 0, minY = 0, w = 0, h = 0;
        if (std::sscanf(numbers.c_str(), "%f %f %f %f", &minX, &minY, &w, &h) == 4 && w > 0 && h > 0)
            return Vec2{w, h};
    }
    auto w = Length(SvgAttribute(svg, "width"));
    auto h = Length(SvgAttribute(svg, "height"));
    if (w && h) return Vec2{*w, *h};
    return std::nullopt;
}

// Rounds to the nearest pixel but never below 1, since Rasterise refuses an empty raster: 10 units
// at 0.75 are 7.5 and become 8, and 4 units at 0.1 are 0.4 and become 1.
std::pair<int, int> SpriteDecoder::RasterSize(Vec2 units, float density) {
    return {std::max(1, static_cast<int>(std::lround(units.x * density))),
            std::max(1, static_cast<int>(std::lround(units.y * density)))};
}

namespace {

// The surface's pixels in RGBA8888 rows of `width` x `height` (cut or padded with clear
// pixels where the surface differs by a rounding), and the surface freed. Empty when it
// cannot be converted.
std::vector<std::uint32_t> TakePixels(SDL_Surface* loaded, int width, int height, std::string* error) {
    std::vector<std::uint32_t> pixels;
    // RGBA32 names the order of the bytes in memory, R first, whatever the machine's byte order.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The caller's surface is freed before the result is checked, so it is gone on the failing
    // path too and callers must not touch it again.
    SDL_FreeSurface(loaded);
    if (!rgba) {
        if (error) *error = std::string("cannot convert: ") + SDL_GetError();
        return pixels;
    }
    // Starts as clear pixels at the requested size, so a surface one column short leaves a
    // transparent edge and the buffer still matches width x height.
    pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0u);
    const int rows = std::min(height, rgba->h);
    const std::size_t columns = static_cast<std::size_t>(std::min(width, rgba->w));
    SDL_LockSurface(rgba);
    // Row by row, because the surface's pitch may include padding while our rows are packed.
    for (int y = 0; y < rows; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    columns * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return pixels;
}

// The SVG told to fill `width` x `height` exactly: the loader keeps the picture's own shape
// otherwise, and a stretched backdrop would come out letterboxed. The attributes go last in
// the start tag, where they win over any earlier ones.
std::string FillingSize(const std::string& svg, int width, int height) {
    const std::size_t start = svg.find("<svg");
    const std::size_t end = start == std::string::npos ? std::string::npos : svg.find('>', start);
    const auto size = SpriteDecoder::SvgSize(svg);
    if (end == std::string::npos || !size) return svg;
    // In a self-closing tag the attributes have to go before the "/>", not between its two
    // characters.
    const std::size_t at = end > start && svg[end - 1] == '/' ? end - 1 : end;
    std::string attributes = " width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
                             "\" preserveAspectRatio=\"none\"";
    // Without a viewBox the new width and height would enlarge the canvas but not the drawing. A
    // 40 x 20 picture asked for at 80 x 40 gets "0 0 40 20" here and is scaled by two.
    if (!SvgAttribute(svg, "viewBox"))
        attributes += " viewBox=\"0 0 " + std::to_string(size->x) + " " + std::to_string(size->y) + "\"";
    return svg.substr(0, at) + attributes + svg.substr(at);
}

}  // namespace

std::vector<std::uint32_t> SpriteDecoder::Rasterise(const std::string& source, int width, int height,
                                                    std::string* error) {
    if (width <= 0 || height <= 0) {
        if (error) *error = "nothing to rasterise at " + std::to_string(width) + " x " + std::to_string(height);
        return {};
    }
    if (std::string why = TooLarge(width, height); !why.empty()) {  // a sprite drawn stretched far
        if (error) *error = why;
        return {};
    }
    // SDL_RWFromConstMem does not copy, so this string must live until the stream is closed.
    const std::string svg = FillingSize(source, width, height);
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    if (!rw) {
        if (error) *error = SDL_GetError();
        return {};
    }
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, width, height);
    // IMG_LoadSizedSVG_RW leaves the stream open, unlike the IMG_Load_RW call in DecodeLater,
    // whose second argument hands the stream over to be closed.
    SDL_RWclose(rw);
    if (!loaded) {
        if (error) *error = std::string("cannot decode: ") + IMG_GetError();
        return {};
    }
    return TakePixels(loaded, width, height, error);
}

std::optional<Sprite> SpriteDecoder::DecodeLater(const std::string& name, const std::string& extension,
                                                 const std::string& bytes, float density, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Sprite> {
        if (error) *error = "sprite '" + name + "': " + why;
        return std::nullopt;
    };
    Sprite sprite;
    sprite.name = name;
    if (Lower(extension) == ".svg") {
        auto size = SvgSize(bytes);
        if (!size) return fail("the SVG has no viewBox or size");
        // Comes before RasterSize, so that a huge size is refused before it is rounded into an
        // int.
        if (std::string why = TooLarge(double(size->x) * density, double(size->y) * density); !why.empty())
            return fail(why);
        sprite.unitWidth = size->x;
        sprite.unitHeight = size->y;
        std::tie(sprite.pixelWidth, sprite.pixelHeight) = RasterSize(*size, density);
        // Kept by Decode as well, since it starts here, so a finished SVG sprite can be rasterised
        // again at another size.
        sprite.svg = std::make_shared<const std::string>(bytes);
        return sprite;
    }
    if (auto size = PngSize(bytes))
        if (std::string why = TooLarge(size->first, size->second); !why.empty()) return fail(why);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return fail(std::string("cannot decode: ") + IMG_GetError());
    sprite.pixelWidth = loaded->w;
    sprite.pixelHeight = loaded->h;
    // A PNG has one unit per pixel; `density` plays no part on this path.
    sprite.unitWidth = static_cast<float>(loaded->w);
    sprite.unitHeight = static_cast<float>(loaded->h);
    std::string why;
    sprite.pixels = TakePixels(loaded, sprite.pixelWidth, sprite.pixelHeight, &why);
    // An empty vector is how TakePixels reports failure.
    if (sprite.pixels.empty()) return fail(why);
    return sprite;
}

std::optional<Sprite> SpriteDecoder::Decode(const std::string& name, const std::string& extension,
                                            const std::string& bytes, float density, std::string* error) {
    auto sprite = DecodeLater(name, extension, bytes, density, error);
    // A PNG arrives with its pixels and is finished. A sprite without them must be an SVG, so its
    // source is set and can be dereferenced below.
    if (!sprite || !sprite->pixels.empty()) return sprite;
    std::string why;
    sprite->pixels = Rasterise(*sprite->svg, sprite->pixelWidth, sprite->pixelHeight, &why);
    if (sprite->pixels.empty()) {
        if (error) *error = "sprite '" + name + "': " + why;
        return std::nullopt;
    }
    return sprite;
}

}  // namespace eng
