#pragma once
#include <map>
#include <string_view>
#include <utility>

#include "engine/render/RenderDevice.h"

struct _TTF_Font;
struct SDL_Surface;

namespace eng {

// The game's fonts (DejaVu Sans, regular and bold) opened per pixel size, for measuring and
// rasterising UTF-8 text. Works without a display.
class Fonts {
public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    bool Available() const { return _ready; }
    Vec2 Measure(std::string_view utf8, float pixelSize, bool bold);
    FontMetrics Metrics(float pixelSize, bool bold);
    // White text on transparent, ARGB8888; null when the font is missing. Caller frees.
    SDL_Surface* Render(std::string_view utf8, float pixelSize, bool bold);

    static int RoundSize(float pixelSize);

private:
    _TTF_Font* Font(float pixelSize, bool bold);

    bool _ready = false;
    std::map<std::pair<int, bool>, _TTF_Font*> _fonts;
};

}  // namespace eng
