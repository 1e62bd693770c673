/*
 * Opens the fonts on demand and keeps them by rounded pixel size and weight. Measuring, metrics
 * and rendering all go through Font, which gives null when the engine did not start or the file
 * did not open. Sizes then come from estimates, so layout still works, while Render returns null.
 */
#include "engine/render/Fonts.h"

#include <cmath>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace eng {
namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/dejavu/";

std::string FontFile(bool bold) {
    if (const char* dir = SDL_getenv("BRIGHTKEEP_FONTS")) return std::string(dir) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    return std::string(kFontDir) + (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
}

}  // namespace

Fonts::Fonts() {
    // Counted by SDL_ttf: every Fonts takes one reference and gives it back when it goes.
    _ready = TTF_Init() == 0;
    if (!_ready) spdlog::error("text: cannot start the font engine: {}", TTF_GetError());
}

Fonts::~Fonts() {
    // Fonts close before TTF_Quit, as SDL_ttf requires; failed opens sit in the map as null.
    for (auto& [key, font] : _fonts)
        if (font) TTF_CloseFont(font);
    if (_ready) TTF_Quit();
}

int Fonts::RoundSize(float pixelSize) {
    int size = static_cast<int>(std::lround(pixelSize));
    // Keeps sizes within 1 to 512: 0.3 rounds to 0 and becomes 1.
    return size < 1 ? 1 : (size > 512 ? 512 : size);
}

_TTF_Font* Fonts::Font(float pixelSize, bool bold) {
    if (!_ready) return nullptr;
    auto key = std::make_pair(RoundSize(pixelSize), bold);
    auto it = _fonts.find(key);
    if (it != _fonts.end()) return it->second;
    std::string file = FontFile(bold);
    TTF_Font* font = TTF_OpenFont(file.c_str(), key.first);
    if (!font) spdlog::error("text: cannot open font {}: {}", file, TTF_GetError());
    // Null is stored too, so a missing file is tried and logged once per size and weight.
    _fonts[key] = font;
    return font;
}

Vec2 Fonts::Measure(std::string_view utf8, float pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    // Estimates from bytes, not characters: 5 bytes at size 20 give 60 by 20.
    if (!font) return {0.6f * pixelSize * static_cast<float>(utf8.size()), pixelSize};
    int w = 0, h = 0;
    // A string_view need not end in a null character, which SDL_ttf relies on.
    std::string text(utf8);
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

FontMetrics Fonts::Metrics(float pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return {0.8f * pixelSize, 0.2f * pixelSize, 1.2f * pixelSize};
    // SDL_ttf reports the descent as negative; callers get a positive distance.
    return {static_cast<float>(TTF_FontAscent(font)), static_cast<float>(-TTF_FontDescent(font)),
            static_cast<float>(TTF_FontLineSkip(font))};
}

SDL_Surface* Fonts::Render(std::string_view utf8, float pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    if (!font || utf8.empty()) return nullptr;
    std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) spdlog::error("text: cannot render '{}': {}", text, TTF_GetError());
    return surface;
}

}  // namespace eng
