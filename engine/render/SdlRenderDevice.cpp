#include "engine/render/SdlRenderDevice.h"

#include <cmath>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "engine/assets/Sprite.h"
#include "engine/render/Fonts.h"

namespace eng {
namespace {

// Texts not drawn for this many frames give their textures back.
constexpr int kTextKeepFrames = 120;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

void Modulate(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

// SDL turns clockwise; our angles turn counter-clockwise as seen.
void CopyPlaced(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, Vec2 position, Vec2 size, Vec2 pivot,
                float rotation, bool flipX, bool flipY) {
    if (size.x < 0) size.x = -size.x, flipX = !flipX, pivot.x = 1 - pivot.x;
    if (size.y < 0) size.y = -size.y, flipY = !flipY, pivot.y = 1 - pivot.y;
    SDL_FRect dst{position.x - pivot.x * size.x, position.y - pivot.y * size.y, size.x, size.y};
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (rotation == 0 && flip == 0) {
        SDL_RenderCopyF(r, t, src, &dst);
        return;
    }
    SDL_FPoint center{pivot.x * size.x, pivot.y * size.y};
    SDL_RenderCopyExF(r, t, src, &dst, -rotation, &center, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    bool software = false;
    if (!renderer) {
        spdlog::info("render: no accelerated renderer ({}), using the software one", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        spdlog::error("render: cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        software = software || (info.flags & SDL_RENDERER_SOFTWARE);
        spdlog::info("render: {} renderer", info.name);
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr, software));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        spdlog::error("render: cannot create a {}x{} offscreen surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        spdlog::error("render: cannot create the software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface, true));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : _renderer(renderer), _surface(surface), _software(software), _fonts(std::make_unique<Fonts>()) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [sprite, t] : _sprites) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
}

Vec2 SdlRenderDevice::Size() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlRenderDevice::MeasureText(std::string_view utf8, float pixelSize, bool bold) {
    return _fonts->Measure(utf8, pixelSize, bold);
}

FontMetrics SdlRenderDevice::Metrics(float pixelSize, bool bold) { return _fonts->Metrics(pixelSize, bold); }

SDL_Texture* SdlRenderDevice::TextureFor(const Sprite* sprite) {
    if (!sprite || !sprite->EnsurePixels() || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0) return nullptr;
    auto it = _sprites.find(sprite);
    if (it != _sprites.end()) {
        if (it->second.pixels == sprite->pixels.data()) return it->second.texture;
        SDL_DestroyTexture(it->second.texture);
        _sprites.erase(it);
    }
    SDL_Texture* texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             sprite->pixelWidth, sprite->pixelHeight);
    if (!texture) {
        spdlog::error("render: cannot make a texture for sprite '{}': {}", sprite->name, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(texture, nullptr, sprite->pixels.data(), sprite->pixelWidth * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    _sprites[sprite] = {texture, sprite->pixels.data()};
    return texture;
}

void SdlRenderDevice::ForgetSprite(const Sprite* sprite) {
    auto it = _sprites.find(sprite);
    if (it == _sprites.end()) return;
    SDL_DestroyTexture(it->second.texture);
    _sprites.erase(it);
}

SdlRenderDevice::TextTexture* SdlRenderDevice::TextFor(std::string_view text, float pixelSize, bool bold) {
    TextKey key{std::string(text), Fonts::RoundSize(pixelSize), bold};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        SDL_Surface* surface = _fonts->Render(text, pixelSize, bold);
        if (!surface) return nullptr;
        TextTexture made;
        made.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        made.width = surface->w;
        made.height = surface->h;
        SDL_FreeSurface(surface);
        if (!made.texture) return nullptr;
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        it = _texts.emplace(std::move(key), made).first;
    }
    it->second.lastFrame = _frame;
    return &it->second;
}

void SdlRenderDevice::EvictOldTexts() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastFrame > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderDevice::DoBeginFrame(Color clear) {
    ++_frame;
    if (_frame % 60 == 0) EvictOldTexts();
    SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(_renderer);
}

void SdlRenderDevice::DoEndFrame() {
    if (_surface) return;  // the surface keeps the frame
    if (_captureNext) {
        _captureNext = false;
        ReadNow(_captured, _capturedWidth, _capturedHeight);
    }
    SDL_RenderPresent(_renderer);
}

void SdlRenderDevice::DoDrawQuad(const QuadDraw& q) {
    if (q.sprite) {
        SDL_Texture* texture = TextureFor(q.sprite);
        if (!texture) return;  // a sprite without pixels draws nothing
        Modulate(texture, q.color);
        const bool whole = q.source == Rect{0, 0, 1, 1};
        SDL_Rect src{static_cast<int>(std::lround(q.source.x * q.sprite->pixelWidth)),
                     static_cast<int>(std::lround(q.source.y * q.sprite->pixelHeight)),
                     static_cast<int>(std::lround(q.source.w * q.sprite->pixelWidth)),
                     static_cast<int>(std::lround(q.source.h * q.sprite->pixelHeight))};
        if (!whole && (src.w <= 0 || src.h <= 0)) return;
        CopyPlaced(_renderer, texture, whole ? nullptr : &src, q.position, q.size, q.pivot, q.rotation, q.flipX, q.flipY);
        return;
    }
    if (q.rotation != 0) {
        // There is no texture to turn: a rotated plain rectangle is two triangles.
        Vec2 corners[4];
        QuadCorners(q, corners);
        Vertex v[6];
        CornerTriangles(corners, q.color, q.source, v);
        DoDrawTriangles(nullptr, v);
        return;
    }
    SDL_Color c = ToSdl(q.color);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{q.position.x - q.pivot.x * q.size.x, q.position.y - q.pivot.y * q.size.y, q.size.x, q.size.y};
    if (r.w < 0) r.x += r.w, r.w = -r.w;
    if (r.h < 0) r.y += r.h, r.h = -r.h;
    SDL_RenderFillRectF(_renderer, &r);
}

void SdlRenderDevice::DoDrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices) {
    SDL_Texture* texture = TextureFor(sprite);
    if (sprite && !texture) return;
    _vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        _vertices[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    if (texture) SDL_SetTextureColorMod(texture, 255, 255, 255), SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()), nullptr, 0);
}

void SdlRenderDevice::DoDrawText(const TextDraw& t) {
    TextTexture* text = TextFor(t.text, t.pixelSize, t.bold);
    if (!text) return;
    Modulate(text->texture, t.color);
    // The texture is rasterised at whole pixel sizes: scale it to the size asked for.
    float k = t.pixelSize / static_cast<float>(Fonts::RoundSize(t.pixelSize));
    Vec2 size{text->width * k, text->height * k};
    CopyPlaced(_renderer, text->texture, nullptr, t.position, size, t.pivot, t.rotation, false, false);
}

void SdlRenderDevice::ApplyClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        return;
    }
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->x + clip->w) - std::floor(clip->x)),
               static_cast<int>(std::ceil(clip->y + clip->h) - std::floor(clip->y))};
    // SDL reads an empty rectangle as "no clip": keep a one-pixel one off screen instead.
    if (clip->Empty()) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
}

bool SdlRenderDevice::ReadNow(std::vector<std::uint32_t>& out, int& width, int& height) {
    Vec2 size = Size();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    out.resize(static_cast<std::size_t>(width) * height);
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width * 4) != 0) {
        spdlog::error("render: cannot read the frame back: {}", SDL_GetError());
        out.clear();
        return false;
    }
    return true;
}

bool SdlRenderDevice::ReadPixels(std::vector<std::uint32_t>& out, int& width, int& height) {
    if (_surface) return ReadNow(out, width, height);
    if (_captured.empty()) return false;
    out = _captured;
    width = _capturedWidth;
    height = _capturedHeight;
    return true;
}

bool SdlRenderDevice::SavePng(const std::filesystem::path& file) {
    std::vector<std::uint32_t> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        spdlog::error("screenshot: {} not written: no frame to read", file.string());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) spdlog::error("screenshot: cannot write {}: {}", file.string(), SDL_GetError());
    else spdlog::info("screenshot: {} ({}x{})", file.string(), w, h);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng
