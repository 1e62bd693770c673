/*
 * Replays a recorded list of drawing operations on a software renderer that paints into a surface
 * in memory. The constructor turns each recorded picture into a texture kept at the same index,
 * which is how the operations name it; DrawFrame then walks the operations in order, and
 * ReadPixels copies the result out. The log is held by reference, so it must outlive this object.
 * Ok() has to be true before DrawFrame or ReadPixels is called, as both use the renderer and
 * surface untested.
 */
#include "BareReplay.h"

#include <SDL.h>

BareReplay::BareReplay(const eng::SdlDrawLog& log, int width, int height) : _log(log) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
    if (!_renderer) return;
    // Fills rely on this mode being in force: DrawFrame switches it off for an opaque one and puts
    // it back at once.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Textures are made up front, as a program that has loaded its pictures would have them.
    for (const auto& t : log.textures) {
        std::vector<Uint32> argb(t.rgba.size());
        for (std::size_t i = 0; i < argb.size(); ++i) {
            const Uint32 p = t.rgba[i];
            // Swaps red and blue and leaves alpha and green in place: 0xff332211 becomes
            // 0xff112233.
            argb[i] = (p & 0xff00ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
        }
        SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                                 t.width, t.height);
        if (texture) SDL_UpdateTexture(texture, nullptr, argb.data(), t.width * 4);
        // A texture that could not be made is stored as null all the same, or every later index
        // would shift and the operations would name the wrong picture.
        _textures.push_back(texture);
    }
}

BareReplay::~BareReplay() {
    // Textures go before the renderer, which frees those it still owns, and the surface goes last
    // because the renderer draws into it.
    for (SDL_Texture* t : _textures)
        if (t) SDL_DestroyTexture(t);
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

void BareReplay::Apply(SDL_Texture* texture, const eng::SdlDrawLog::Look& look) {
    // Null stands for an operation without a picture (a negative id) or a texture that could not
    // be made.
    if (!texture) return;
    SDL_SetTextureColorMod(texture, look.mod[0], look.mod[1], look.mod[2]);
    SDL_SetTextureAlphaMod(texture, look.mod[3]);
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(look.blendMode));
    SDL_SetTextureScaleMode(texture, static_cast<SDL_ScaleMode>(look.scaleMode));
}

void BareReplay::DrawFrame() {
    using Log = eng::SdlDrawLog;
    // The clip stays set on the renderer between frames, so the last one of the previous replay
    // would cut into this one.
    SDL_RenderSetClipRect(_renderer, nullptr);
    // Declared outside the loop so that its storage is reused from one geometry operation to the
    // next.
    std::vector<SDL_Vertex> vertices;
    for (const Log::Op& op : _log.ops) {
        if (const auto* clear = std::get_if<Log::Clear>(&op)) {
            SDL_SetRenderDrawColor(_renderer, clear->color[0], clear->color[1], clear->color[2], clear->color[3]);
            SDL_RenderClear(_renderer);
        } else if (const auto* clip = std::get_if<Log::Clip>(&op)) {
            const SDL_Rect r{clip->rect[0], clip->rect[1], clip->rect[2], clip->rect[3]};
            SDL_RenderSetClipRect(_renderer, clip->on ? &r : nullptr);
        } else if (const auto* copy = std::get_if<Log::Copy>(&op)) {
            SDL_Texture* texture = TextureOf(copy->look.texture);
            Apply(texture, copy->look);
            const SDL_Rect src{copy->source[0], copy->source[1], copy->source[2], copy->source[3]};
            const SDL_FRect dst{copy->dst[0], copy->dst[1], copy->dst[2], copy->dst[3]};
            const SDL_FPoint center{copy->center[0], copy->center[1]};
            SDL_RenderCopyExF(_renderer, texture, copy->hasSource ? &src : nullptr, &dst, copy->angle,
                              copy->hasCenter ? &center : nullptr, static_cast<SDL_RendererFlip>(copy->flip));
        } else if (const auto* fill = std::get_if<Log::Fill>(&op)) {
            SDL_SetRenderDrawColor(_renderer, fill->color[0], fill->color[1], fill->color[2], fill->color[3]);
            const SDL_FRect r{fill->rect[0], fill->rect[1], fill->rect[2], fill->rect[3]};
            // At alpha 255 blending gives the source colour anyway, so a plain write leaves the
            // same pixels for less work.
            const bool opaque = fill->color[3] == 255;
            if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(_renderer, &r);
            if (opaque) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        } else if (const auto* geometry = std::get_if<Log::Geometry>(&op)) {
            SDL_Texture* texture = TextureOf(geometry->look.texture);
            Apply(texture, geometry->look);
            // Each vertex takes two floats of xy, two of uv and four colour values. With no index
            // list, every three vertices in a row form a triangle: 12 floats in xy are 6 vertices,
            // or two triangles.
            const std::size_t count = geometry->xy.size() / 2;
            vertices.resize(count);
            for (std::size_t i = 0; i < count; ++i)
                vertices[i] = {{geometry->xy[2 * i], geometry->xy[2 * i + 1]},
                               {geometry->colors[4 * i], geometry->colors[4 * i + 1], geometry->colors[4 * i + 2],
                                geometry->colors[4 * i + 3]},
                               {geometry->uv[2 * i], geometry->uv[2 * i + 1]}};
            SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(count), nullptr, 0);
        }
    }
    // SDL may queue draw calls; flushing makes the work happen inside this call, where a caller's
    // timing counts it.
    SDL_RenderFlush(_renderer);
}

std::vector<std::uint32_t> BareReplay::ReadPixels() const {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(_surface->w) * static_cast<std::size_t>(_surface->h));
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), _surface->w * 4) != 0)
        pixels.clear();
    return pixels;
}
