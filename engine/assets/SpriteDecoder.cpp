#include "engine/assets/SpriteDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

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
    for (std::size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
        bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
        std::size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
        if (!wordStart || eq == std::string::npos || tag[eq] != '=') continue;
        std::size_t quote = tag.find_first_not_of(" \t\r\n", eq + 1);
        if (quote == std::string::npos || (tag[quote] != '"' && tag[quote] != '\'')) continue;
        std::size_t close = tag.find(tag[quote], quote + 1);
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(quote + 1, close - quote - 1);
    }
    return std::nullopt;
}

std::optional<float> Length(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    float v = std::strtof(text->c_str(), &end);
    if (end == text->c_str() || !(v > 0)) return std::nullopt;
    return v;
}

Sprite FromSurface(const std::string& name, SDL_Surface* surface, Vec2 units) {
    Sprite sprite;
    sprite.name = name;
    sprite.unitWidth = units.x;
    sprite.unitHeight = units.y;
    sprite.pixelWidth = surface->w;
    sprite.pixelHeight = surface->h;
    sprite.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
    SDL_LockSurface(surface);
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(sprite.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(surface->w),
                    static_cast<const std::uint8_t*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    SDL_UnlockSurface(surface);
    return sprite;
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

std::optional<Sprite> SpriteDecoder::Decode(const std::string& name, const std::string& extension,
                                            const std::string& bytes, float density, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<Sprite> {
        if (error) *error = "sprite '" + name + "': " + why;
        return std::nullopt;
    };
    const bool svg = Lower(extension) == ".svg";
    Vec2 units{};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return fail(SDL_GetError());
    SDL_Surface* loaded = nullptr;
    if (svg) {
        auto size = SvgSize(bytes);
        if (!size) {
            SDL_RWclose(rw);
            return fail("the SVG has no viewBox or size");
        }
        units = *size;
        int w = std::max(1, static_cast<int>(std::lround(units.x * density)));
        int h = std::max(1, static_cast<int>(std::lround(units.y * density)));
        loaded = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
    } else {
        loaded = IMG_Load_RW(rw, 1);
    }
    if (!loaded) return fail(std::string("cannot decode: ") + IMG_GetError());
    if (!svg) units = {static_cast<float>(loaded->w), static_cast<float>(loaded->h)};
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return fail(std::string("cannot convert: ") + SDL_GetError());
    Sprite sprite = FromSurface(name, rgba, units);
    SDL_FreeSurface(rgba);
    return sprite;
}

}  // namespace eng
