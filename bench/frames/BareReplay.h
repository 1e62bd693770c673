#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/SdlDrawLog.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// The floor for the engine's drawing: a bare SDL program that draws a recorded frame again
// with plain SDL calls on its own offscreen software renderer: no scene, no components, no
// layout, only the calls the engine made.
class BareReplay {
public:
    BareReplay(const eng::SdlDrawLog& log, int width, int height);
    ~BareReplay();
    BareReplay(const BareReplay&) = delete;
    BareReplay& operator=(const BareReplay&) = delete;

    bool Ok() const { return _renderer != nullptr; }
    void DrawFrame();
    // The frame drawn last, RGBA8888; empty when it cannot be read.
    std::vector<std::uint32_t> ReadPixels() const;

private:
    void Apply(SDL_Texture* texture, const eng::SdlDrawLog::Look& look);
    SDL_Texture* TextureOf(int id) const { return id >= 0 ? _textures[static_cast<std::size_t>(id)] : nullptr; }

    const eng::SdlDrawLog& _log;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::vector<SDL_Texture*> _textures;
};
