/*
 * Draws quads, triangles and text through an SDL renderer, onto a window or an in-memory surface.
 * Upright sprites, also those found among triangles, go through DrawUpright and Blit, which cut
 * them to _clip and prefer a raster made at the drawn size; turned sprites and loose triangles
 * take other paths. The clear is held back until the first draw, so drawing code must call
 * ClearUnlessCovered before it touches the renderer. _frame dates the use of text textures and
 * made rasters. With _log set, each step is also recorded in order.
 */
#include "engine/render/SdlRenderDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "engine/assets/Sprite.h"
#include "engine/render/Fonts.h"
#include "engine/render/SdlTextures.h"

namespace eng {
namespace {

// Texts not drawn for this many frames give their textures back; so do sprites made for
// the size they are shown.
constexpr int kTextKeepFrames = 120;
constexpr int kShownKeepFrames = 120;
// Pictures shown larger than this keep being stretched rather than made at their size, and so
// do small ones (particles, icons), whose copies cost little either way.
constexpr int kShownMaxSide = 8192;
// These are areas in pixels: the upper limit is 16,777,216, as much as 4096 by 4096, and the lower
// one 4,096. A 100 by 40 picture (4,000) is below the minimum, a 100 by 41 one (4,100) is not.
constexpr long kShownMaxPixels = 16L << 20, kShownMinPixels = 64 * 64;

// Halves rounded away from zero, as lround does, without the call: these run for every draw.
Uint8 Byte(float v) { return static_cast<Uint8>(Clamp01(v) * 255 + 0.5f); }

SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// R goes into the lowest byte. Opaque white packs to 0xffffffff, which the drawing code compares
// against to tell that there is no tint.
std::uint32_t Packed(Color c) {
    return Byte(c.r) | static_cast<std::uint32_t>(Byte(c.g)) << 8 | static_cast<std::uint32_t>(Byte(c.b)) << 16 |
           static_cast<std::uint32_t>(Byte(c.a)) << 24;
}

bool Near(float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; }
int Round(float v) { return v >= 0 ? static_cast<int>(v + 0.5f) : -static_cast<int>(0.5f - v); }
// The slack absorbs float error, such as that from multiplying a normalised source by the
// picture's size.
bool WholeNumber(float v) { return Near(v, static_cast<float>(Round(v)), 1e-3f); }

// The part [from, from + size) of a source span that covers [cut, cut + cutSize) of a
// destination span [at, at + length), widened to whole source pixels, and the destination
// span those pixels land on. Mirrored spans run the other way.
void CutSpan(float& from, float& size, float& at, float& length, float cut, float cutSize, bool mirrored) {
    // k is source pixels per destination pixel, so length must not be zero. Example: 100 source
    // pixels over 200, cut at 31 for 100. With k 0.5 the part is 15.5 to 65.5, widened to 15 to
    // 66, and it lands at 30 with length 102.
    const float k = size / length;
    float a = (cut - at) * k, b = (cut + cutSize - at) * k;  // from the destination's start
    // In a mirrored span the destination's start shows the source's end: 15.5 to 65.5 of 100
    // becomes 34.5 to 84.5.
    if (mirrored) std::tie(a, b) = std::pair(size - b, size - a);
    // The outer bounds keep the widening from reaching pixels beyond those the given source span
    // touches.
    const float first = std::max(std::floor(from + a), std::floor(from));
    const float last = std::min(std::ceil(from + b), std::ceil(from + size));
    // The destination is worked out again from the widened pixels, so the scale stays k and the
    // picture does not shift. What sticks out past the cut is trimmed by SDL's own clip.
    a = (first - from) / k;
    b = (last - from) / k;
    const float start = mirrored ? at + length - b : at + a;
    from = first;
    size = last - first;
    at = start;
    length = b - a;
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::ForWindow(SDL_Window* window, bool vsync) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    bool software = false;
    if (!renderer) {
        spdlog::info("render: no accelerated renderer ({}), using the software one", SDL_GetError());
        // The fallback is created without the vsync flag, whatever was asked for.
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        software = true;
    }
    if (!renderer) {
        spdlog::error("render: cannot create a renderer: {}", SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) {
        // The reported flags count as well as the fallback, because _software decides which
        // drawing paths are taken later.
        software = software || (info.flags & SDL_RENDERER_SOFTWARE);
        spdlog::info("render: {} renderer", info.name);
    }
    // The device takes over the renderer and destroys it. A null surface marks a window target,
    // which DoEndFrame and ReadPixels test for.
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, nullptr, software));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::Offscreen(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        spdlog::error("render: cannot create a {}x{} offscreen surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    // The renderer draws straight into the surface's memory but does not own it. The surface has
    // to outlive the renderer, and on failure it must be freed here.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        spdlog::error("render: cannot create the software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(renderer, surface, true));
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software)
    : _renderer(renderer),
      _surface(surface),
      _software(software),
      _fonts(std::make_unique<Fonts>()),
      _shown(std::make_unique<ShownRasters>(renderer)) {
    // Blending is the resting state for fills; Fill switches it off for opaque colours and puts it
    // back.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // Fits reads a limit of zero or less as no limit.
    if (SDL_GetRendererInfo(_renderer, &info) == 0) _maxTextureWidth = info.max_texture_width, _maxTextureHeight = info.max_texture_height;
}

SdlRenderDevice::~SdlRenderDevice() {
    // Textures go before the renderer: SDL_DestroyRenderer frees the textures that belong to it,
    // so destroying them afterwards would touch freed memory.
    for (auto& [sprite, t] : _sprites) SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : _texts) SDL_DestroyTexture(t.texture);
    // Reset by hand for the same reason: as a member it would otherwise be destroyed after this
    // body, when the renderer is gone.
    _shown.reset();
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

SdlRenderDevice::SpriteTexture* SdlRenderDevice::TextureFor(const Sprite* sprite) {
    if (!sprite || !sprite->EnsurePixels() || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0) return nullptr;
    auto it = _sprites.find(sprite);
    if (it != _sprites.end()) {
        // The address of the pixel buffer tells whether the texture is current. A buffer that
        // moved gets a new texture here, but pixels changed in place keep their address and need
        // ForgetSprite.
        if (it->second.pixels == sprite->pixels.data()) return &it->second;
        SDL_DestroyTexture(it->second.texture);
        _sprites.erase(it);
    }
    SpriteTexture made;
    made.texture = MakeSdlTexture(_renderer, sprite->pixels.data(), sprite->pixelWidth, sprite->pixelHeight,
                                  "sprite '" + sprite->name + "'", &made.opaque);
    // A failure is not cached, so the next draw tries again.
    if (!made.texture) return nullptr;
    LogTexture(made.texture, sprite->pixels.data(), sprite->pixelWidth, sprite->pixelHeight);
    made.pixels = sprite->pixels.data();
    return &(_sprites[sprite] = made);
}

void SdlRenderDevice::ForgetSprite(const Sprite* sprite) {
    // This comes before the lookup below because a sprite may have rasters made at its shown size
    // and no plain texture, in which case the method returns early.
    _shown->Forget(sprite);
    auto it = _sprites.find(sprite);
    if (it == _sprites.end()) return;
    SDL_DestroyTexture(it->second.texture);
    _sprites.erase(it);
}

SdlRenderDevice::TextTexture* SdlRenderDevice::TextFor(std::string_view text, float pixelSize, bool bold) {
    // Sizes that round alike share a texture, and DoDrawText scales away the difference. Colour is
    // not part of the key, since it is laid on when the texture is copied.
    TextKey key{std::string(text), Fonts::RoundSize(pixelSize), bold};
    auto it = _texts.find(key);
    if (it == _texts.end()) {
        SDL_Surface* surface = _fonts->Render(text, pixelSize, bold);
        if (!surface) return nullptr;
        TextTexture made;
        made.texture = SDL_CreateTextureFromSurface(_renderer, surface);
        made.width = surface->w;
        made.height = surface->h;
        // The log needs the texture's address and the surface's pixels, so this sits between
        // making the one and freeing the other.
        if (_log && made.texture) LogSurface(made.texture, surface);
        SDL_FreeSurface(surface);
        if (!made.texture) return nullptr;
        SDL_SetTextureBlendMode(made.texture, SDL_BLENDMODE_BLEND);
        it = _texts.emplace(std::move(key), made).first;
    }
    // Hits and new entries are both dated, which keeps a text in use from being evicted.
    it->second.lastFrame = _frame;
    return &it->second;
}

void SdlRenderDevice::EvictOldTexts() {
    for (auto it = _texts.begin(); it != _texts.end();) {
        if (_frame - it->second.lastFrame > kTextKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            it = _texts.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderDevice::DoBeginFrame(Color clear) {
    ++_frame;
    // Old entries are swept once in 60 frames. A text last drawn in frame 100 survives the sweep
    // at 180, being 80 frames old, and goes at 240, being 140 old and over the limit of 120.
    if (_frame % 60 == 0) {
        EvictOldTexts();
        _shown->Evict(_frame, kShownKeepFrames);
    }
    // Only the operations start afresh. The logged textures stay, because later frames refer to
    // them by index.
    if (_log) _log->ops.clear();
    _clear = clear;
    _clearPending = true;
}

// The clear waits for the first draw: a backdrop copied opaque over the whole frame leaves
// nothing of it to see.
void SdlRenderDevice::ClearUnlessCovered(SDL_Texture* texture, const SDL_FRect* dst) {
    if (!_clearPending) return;
    // Dropped before anything is drawn, so the clear is settled once a frame by whichever draw
    // comes first.
    _clearPending = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    if (texture) SDL_GetTextureBlendMode(texture, &blend);
    const Vec2 size = Size();
    // The clear is skipped when an unblended copy spans the whole target and no smaller clip is
    // set. A smaller clip would leave the border showing the previous contents, and a blended copy
    // would mix with them.
    if (texture && dst && blend == SDL_BLENDMODE_NONE && _clip == Rect{0, 0, size.x, size.y} && dst->x <= 0 &&
        dst->y <= 0 && dst->x + dst->w >= size.x && dst->y + dst->h >= size.y)
        return;
    const SDL_Color c = ToSdl(_clear);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, 255);
    // SDL_RenderClear ignores the clip rectangle, so a clear held back until after PushClip still
    // fills the whole target.
    SDL_RenderClear(_renderer);
    if (_log) _log->ops.emplace_back(SdlDrawLog::Clear{{c.r, c.g, c.b, 255}});
}

void SdlRenderDevice::DoEndFrame() {
    // A frame in which nothing was drawn still has to show its clear colour.
    ClearUnlessCovered(nullptr, nullptr);
    if (_surface) return;  // the surface keeps the frame
    // The frame is read before it is presented, because the back buffer's contents are not defined
    // after SDL_RenderPresent.
    if (_captureNext) {
        _captureNext = false;
        ReadNow(_captured, _capturedWidth, _capturedHeight);
    }
    SDL_RenderPresent(_renderer);
}

bool SdlRenderDevice::Fits(int width, int height) const {
    const bool fits = (_maxTextureWidth <= 0 || width <= _maxTextureWidth) &&
                      (_maxTextureHeight <= 0 || height <= _maxTextureHeight);
    // The side limits are tested first, so the product is at most 8192 * 8192 = 67,108,864 and
    // fits even a 32-bit long.
    return fits && width <= kShownMaxSide && height <= kShownMaxSide &&
           static_cast<long>(width) * height <= kShownMaxPixels;
}

bool SdlRenderDevice::ShownAtItsSize(int width, int height) const {
    // The minimum area applies on hardware renderers; the software paths call Fits directly, so
    // small pictures are made at their size there too.
    return Fits(width, height) && static_cast<long>(width) * height >= kShownMinPixels;
}

void SdlRenderDevice::RecordInto(SdlDrawLog* log) {
    // The log is borrowed and must stay alive until this is called with null or another log.
    // Textures made before recording began are not in it, and LookOf reports them as -1.
    _log = log;
    if (!_log) {
        _shown->OnMade(nullptr);
        return;
    }
    // Rasters are made inside _shown, so this callback is how their pixels reach the log.
    // Capturing this is fine because the device owns _shown.
    _shown->OnMade([this](SDL_Texture* texture, const std::uint32_t* rgba, int width, int height) {
        LogTexture(texture, rgba, width, height);
    });
}

void SdlRenderDevice::LogTexture(SDL_Texture* texture, const std::uint32_t* rgba, int width, int height) {
    if (!_log) return;
    // A new texture may take a freed one's address: the newest wins.
    _log->textureIds[texture] = static_cast<int>(_log->textures.size());
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    _log->textures.push_back({width, height, std::vector<std::uint32_t>(rgba, rgba + count)});
}

void SdlRenderDevice::LogSurface(SDL_Texture* texture, SDL_Surface* surface) {
    // Rendered text may come in another pixel format, while the log promises R in the lowest byte.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h));
    // Rows are copied one at a time because a surface's pitch may be wider than its pixels, and
    // the log stores rows without gaps.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * rgba->w,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    LogTexture(texture, pixels.data(), rgba->w, rgba->h);
    SDL_FreeSurface(rgba);
}

// Reads the state back from SDL, so it has to run before the texture's look is changed for another
// draw. Callers check _log first, as it is used here without a test.
SdlDrawLog::Look SdlRenderDevice::LookOf(SDL_Texture* texture) const {
    SdlDrawLog::Look look;
    if (!texture) return look;
    auto id = _log->textureIds.find(texture);
    look.texture = id == _log->textureIds.end() ? -1 : id->second;
    SDL_GetTextureColorMod(texture, &look.mod[0], &look.mod[1], &look.mod[2]);
    SDL_GetTextureAlphaMod(texture, &look.mod[3]);
    SDL_BlendMode blend{};
    SDL_GetTextureBlendMode(texture, &blend);
    look.blendMode = static_cast<int>(blend);
    SDL_ScaleMode scale{};
    SDL_GetTextureScaleMode(texture, &scale);
    look.scaleMode = static_cast<int>(scale);
    return look;
}

void SdlRenderDevice::Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle,
                           const SDL_FPoint* center, int flip) {
    // A turned copy passes no rectangle: its upright box says nothing about which pixels it
    // covers, so the clear is then carried out. It is also logged before the copy, as it is drawn.
    ClearUnlessCovered(texture, angle == 0 ? &dst : nullptr);
    SDL_RenderCopyExF(_renderer, texture, src, &dst, angle, center, static_cast<SDL_RendererFlip>(flip));
    if (!_log) return;
    SdlDrawLog::Copy op;
    op.look = LookOf(texture);
    op.hasSource = src != nullptr;
    if (src) op.source[0] = src->x, op.source[1] = src->y, op.source[2] = src->w, op.source[3] = src->h;
    op.dst[0] = dst.x, op.dst[1] = dst.y, op.dst[2] = dst.w, op.dst[3] = dst.h;
    op.angle = angle;
    op.hasCenter = center != nullptr;
    if (center) op.center[0] = center->x, op.center[1] = center->y;
    op.flip = flip;
    _log->ops.emplace_back(op);
}

// SDL turns clockwise; our angles turn counter-clockwise as seen.
void SdlRenderDevice::CopyPlaced(SDL_Texture* texture, const SDL_Rect* src, Vec2 position, Vec2 size, Vec2 pivot,
                                 float rotation, bool flipX, bool flipY) {
    // A negative size becomes a mirrored positive one over the same pixels. With position 100,
    // size -40 and pivot 0.25 the span is 70 to 110; size 40 and pivot 0.75 also start at 100 - 30
    // = 70.
    if (size.x < 0) size.x = -size.x, flipX = !flipX, pivot.x = 1 - pivot.x;
    if (size.y < 0) size.y = -size.y, flipY = !flipY, pivot.y = 1 - pivot.y;
    const SDL_FRect dst{position.x - pivot.x * size.x, position.y - pivot.y * size.y, size.x, size.y};
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // SDL measures the turning point from the destination's top-left corner, so it is the pivot in
    // pixels and not the position.
    const SDL_FPoint center{pivot.x * size.x, pivot.y * size.y};
    Copy(texture, src, dst, -rotation, rotation == 0 ? nullptr : &center, flip);
}

void SdlRenderDevice::DrawUpright(const Sprite* sprite, Rect dst, Rect source, bool flipX, bool flipY, Color color) {
    if (dst.Empty() || source.Empty() || sprite->pixelWidth <= 0 || sprite->pixelHeight <= 0) return;
    // Sprites out of sight leave before the caches are asked, so no texture is made for them.
    if (dst.Intersect(_clip).Empty()) return;
    const int width = Round(dst.w), height = Round(dst.h);
    const bool sameSize = width == sprite->pixelWidth && height == sprite->pixelHeight;
    // The software renderer tints and mirrors pixel by pixel on every copy, and stretches
    // through a surface it allocates each time, small pictures too: bake those in.
    const bool plain = Packed(color) == 0xffffffffu && !flipX && !flipY;
    // Software renderers gain at small sizes as well, so they skip the minimum area.
    const bool worthIt = _software ? Fits(width, height) : ShownAtItsSize(width, height);
    // Rasters are made of the whole picture, so a partial source goes to the plain texture. So
    // does a picture already at its size, unless the software renderer would have to tint or
    // mirror it.
    if (source == Rect{0, 0, 1, 1} && width > 0 && height > 0 && worthIt && (!sameSize || (_software && !plain))) {
        ShownRasters::Key key{sprite, width, height};
        // On hardware, mirroring and tint stay out of the key and are applied during the copy, so
        // one raster serves them all.
        if (_software) key.flipX = flipX, key.flipY = flipY, key.tint = Packed(color);
        const ShownRasters::Texture* made = _shown->Find(key, _frame);
        Color tint = Color::White();
        if (!made && _software && key.tint != 0xffffffffu) {
            // A tint that changes every frame (a fade, particles) is laid on as the untinted look is copied.
            key.tint = 0xffffffffu;
            // If this is null too, the sprite's own texture is stretched below, with the tint and
            // flips applied to the copy.
            made = _shown->Find(key, _frame);
            tint = color;
        }
        if (made) {
            if (!_software) {
                // The destination is passed unrounded. A width of 99.6 made a raster 100 wide, and
                // Blit rounds both to 100 and copies pixel for pixel.
                const Rect all{0, 0, static_cast<float>(width), static_cast<float>(height)};
                Blit(made->texture, made->opaque, all, dst, flipX, flipY, color);
                return;
            }
            // Made mirrored at the drawn size: band by band, clear rows skipped, all placed from
            // the same whole pixel.
            const float left = static_cast<float>(Round(dst.x)), top = static_cast<float>(Round(dst.y));
            for (const PixelBand& band : made->bands) {
                const Rect part{static_cast<float>(band.x), static_cast<float>(band.y), static_cast<float>(band.width),
                                static_cast<float>(band.height)};
                Blit(made->texture, band.opaque, part, {left + part.x, top + part.y, part.w, part.h}, false, false, tint);
            }
            return;
        }
    }
    SpriteTexture* texture = TextureFor(sprite);
    if (!texture) return;  // a sprite without pixels draws nothing
    const float w = static_cast<float>(sprite->pixelWidth), h = static_cast<float>(sprite->pixelHeight);
    // The normalised source becomes pixels: 0.25 of a picture 256 wide starts at pixel 64.
    Blit(texture->texture, texture->opaque, {source.x * w, source.y * h, source.w * w, source.h * h}, dst, flipX,
         flipY, color);
}

void SdlRenderDevice::Blit(SDL_Texture* texture, bool opaque, Rect src, Rect dst, bool flipX, bool flipY,
                           Color color) {
    const Rect visible = dst.Intersect(_clip);
    if (visible.Empty()) return;
    // The look is set before Copy, because ClearUnlessCovered reads the texture's blend mode to
    // decide whether the clear can be skipped.
    SetTextureLook(texture, opaque, color);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    // The destination's position is not tested: a fractional one is rounded to the nearest pixel,
    // which keeps the picture sharp.
    const bool oneToOne = WholeNumber(src.x) && WholeNumber(src.y) && Round(src.w) == Round(dst.w) &&
                          Round(src.h) == Round(dst.h) && WholeNumber(src.w) && WholeNumber(src.h);
    if (oneToOne) {
        // Whole pixels onto whole pixels: nothing to filter, and the cut is exact.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        const SDL_Rect to{Round(dst.x), Round(dst.y), Round(src.w), Round(src.h)};
        const SDL_Rect clip{Round(_clip.x), Round(_clip.y), Round(_clip.w), Round(_clip.h)};
        SDL_Rect shown{};
        if (!SDL_IntersectRect(&to, &clip, &shown)) return;
        // These are the pixels the clip takes off each side. A picture 100 wide at x -30 loses 30
        // on the left and none on the right.
        const int left = shown.x - to.x, right = to.x + to.w - shown.x - shown.w;
        const int top = shown.y - to.y, bottom = to.y + to.h - shown.y - shown.h;
        // Mirrored, the source's far end is the one cut. In that example the copy starts at source
        // pixel 30, or at 0 when flipped, and is 70 wide both ways.
        const SDL_Rect from{Round(src.x) + (flipX ? right : left), Round(src.y) + (flipY ? bottom : top), shown.w,
                            shown.h};
        const SDL_FRect onto{static_cast<float>(shown.x), static_cast<float>(shown.y), static_cast<float>(shown.w),
                             static_cast<float>(shown.h)};
        Copy(texture, &from, onto, 0, nullptr, flip);
        return;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Stretch only what shows: the software renderer scales a picture reaching past the frame
    // whole into a scratch surface first.
    if (visible != dst) {
        CutSpan(src.x, src.w, dst.x, dst.w, visible.x, visible.w, flipX);
        CutSpan(src.y, src.h, dst.y, dst.h, visible.y, visible.h, flipY);
        if (src.w <= 0 || src.h <= 0) return;
    }
    const SDL_Rect from{Round(src.x), Round(src.y), Round(src.w), Round(src.h)};
    // A source under half a pixel rounds to nothing and is not drawn.
    if (from.w <= 0 || from.h <= 0) return;
    Copy(texture, &from, {dst.x, dst.y, dst.w, dst.h}, 0, nullptr, flip);
}

void SdlRenderDevice::DoDrawQuad(const QuadDraw& q) {
    if (q.sprite && q.rotation == 0) {
        Vec2 size = q.size, pivot = q.pivot;
        bool flipX = q.flipX, flipY = q.flipY;
        // The same folding of negative sizes as in CopyPlaced, needed here because DrawUpright
        // drops rectangles whose size is not positive.
        if (size.x < 0) size.x = -size.x, flipX = !flipX, pivot.x = 1 - pivot.x;
        if (size.y < 0) size.y = -size.y, flipY = !flipY, pivot.y = 1 - pivot.y;
        DrawUpright(q.sprite, {q.position.x - pivot.x * size.x, q.position.y - pivot.y * size.y, size.x, size.y},
                    q.source, flipX, flipY, q.color);
        return;
    }
    // DrawTurned returns false before it has drawn anything, so going on to the plain texture
    // cannot draw the sprite twice.
    if (q.sprite && _software && DrawTurned(q)) return;
    if (q.sprite) {
        SpriteTexture* texture = TextureFor(q.sprite);
        if (!texture) return;  // a sprite without pixels draws nothing
        SetTextureLook(texture->texture, false, q.color);
        SDL_SetTextureScaleMode(texture->texture, SDL_ScaleModeLinear);
        const bool whole = q.source == Rect{0, 0, 1, 1};
        SDL_Rect src{Round(q.source.x * q.sprite->pixelWidth), Round(q.source.y * q.sprite->pixelHeight),
                     Round(q.source.w * q.sprite->pixelWidth), Round(q.source.h * q.sprite->pixelHeight)};
        // The whole picture is passed as a null source, so a rounded part that came out empty
        // matters only for partial sources.
        if (!whole && (src.w <= 0 || src.h <= 0)) return;
        CopyPlaced(texture->texture, whole ? nullptr : &src, q.position, q.size, q.pivot, q.rotation,
                   q.flipX, q.flipY);
        return;
    }
    if (q.rotation != 0) {
        // There is no texture to turn: a rotated plain rectangle is two triangles.
        Vec2 corners[4];
        QuadCorners(q, corners);
        Vertex v[6];
        CornerTriangles(corners, q.color, q.source, v);
        // This calls the backend method directly, because DrawQuad has already counted the quad
        // and DrawTriangles would count it again.
        DoDrawTriangles(nullptr, v);
        return;
    }
    SDL_Color c = ToSdl(q.color);
    SDL_FRect r{q.position.x - q.pivot.x * q.size.x, q.position.y - q.pivot.y * q.size.y, q.size.x, q.size.y};
    // The origin moves before the sign is dropped: x 50 with width -20 becomes x 30 with width 20.
    if (r.w < 0) r.x += r.w, r.w = -r.w;
    if (r.h < 0) r.y += r.h, r.h = -r.h;
    Fill(r, c);
    // Logged after Fill, which may first log the pending clear.
    if (_log) _log->ops.emplace_back(SdlDrawLog::Fill{{r.x, r.y, r.w, r.h}, {c.r, c.g, c.b, c.a}});
}

// The software renderer turns a picture in up to three passes, each into a surface of its own:
// stretch, tint and mirror, then a turn that mixes four pixels for every one it makes, clear
// or not. A picture made at the size shown, tinted, mirrored and cut to what it holds leaves
// only the turn, over fewer pixels.
bool SdlRenderDevice::DrawTurned(const QuadDraw& q) {
    Vec2 size = q.size, pivot = q.pivot;
    bool flipX = q.flipX, flipY = q.flipY;
    if (size.x < 0) size.x = -size.x, flipX = !flipX, pivot.x = 1 - pivot.x;
    if (size.y < 0) size.y = -size.y, flipY = !flipY, pivot.y = 1 - pivot.y;
    const int width = Round(size.x), height = Round(size.y);
    // A false return sends the quad to the sprite's own texture, which copes with partial sources
    // and sizes beyond the limits.
    if (q.source != Rect{0, 0, 1, 1} || width <= 0 || height <= 0 || !Fits(width, height)) return false;
    ShownRasters::Key key{q.sprite, width, height, flipX, flipY, Packed(q.color)};
    // The raster may then be smaller than the picture; its x and y tell where it sits inside the
    // whole.
    key.cut = true;
    const ShownRasters::Texture* made = _shown->Find(key, _frame);
    if (!made) return false;
    // White, since the tint is part of the key and already in the pixels.
    SetTextureLook(made->texture, false, Color::White());
    SDL_SetTextureScaleMode(made->texture, SDL_ScaleModeLinear);
    // Turned about the same point of the picture as the whole would be.
    const Vec2 around{pivot.x * width - made->x, pivot.y * height - made->y};
    // With width 100, pivot 0.5 and 20 clear columns cut off, the turning point is 30 into the
    // raster. At position 200 it starts at 170, which is where column 20 of the whole picture,
    // starting at 150, would be.
    const SDL_FRect dst{q.position.x - around.x, q.position.y - around.y, static_cast<float>(made->width),
                        static_cast<float>(made->height)};
    const SDL_FPoint center{around.x, around.y};
    Copy(made->texture, nullptr, dst, -q.rotation, &center, 0);
    return true;
}

// Upright rectangles go as copies rather than triangles: they can then be cut to the frame
// and drawn from a picture made at their size. On a GPU a batch of several stays one call.
bool SdlRenderDevice::DrawAsRectangles(const Sprite* sprite, std::span<const Vertex> v) {
    // Six vertices make one rectangle. Hardware renderers get this path for a single one only.
    if (v.empty() || v.size() % 6 != 0 || (v.size() > 6 && !_software)) return false;
    constexpr float kPixel = 0.01f, kUv = 1e-5f;
    auto same = [&](const Vertex& a, const Vertex& b) {
        return Near(a.position.x, b.position.x, kPixel) && Near(a.position.y, b.position.y, kPixel) &&
               Near(a.uv.x, b.uv.x, kUv) && Near(a.uv.y, b.uv.y, kUv) && a.color == b.color;
    };
    // Pieces are gathered first and drawn after all of them have passed. A false return makes the
    // caller draw the whole list, so drawing on the way would show some pieces twice.
    _pieces.clear();
    for (std::size_t i = 0; i < v.size(); i += 6) {
        const Vertex* q = &v[i];
        // This is the order CornerTriangles writes, 0 1 2 0 2 3: the last vertex is the fourth
        // corner, and vertices 3 and 4 must repeat corners 0 and 2.
        const Vertex &c0 = q[0], &c1 = q[1], &c2 = q[2], &c3 = q[5];
        if (!same(q[0], q[3]) || !same(q[2], q[4])) return false;
        if (c1.color != c0.color || c2.color != c0.color || c3.color != c0.color) return false;
        const bool upright = Near(c0.position.y, c1.position.y, kPixel) && Near(c2.position.y, c3.position.y, kPixel) &&
                             Near(c0.position.x, c3.position.x, kPixel) && Near(c1.position.x, c2.position.x, kPixel);
        const bool uvUpright = Near(c0.uv.y, c1.uv.y, kUv) && Near(c2.uv.y, c3.uv.y, kUv) &&
                               Near(c0.uv.x, c3.uv.x, kUv) && Near(c1.uv.x, c2.uv.x, kUv);
        if (!upright || !uvUpright) return false;
        // The first corner need not be the top-left one on screen, since mirrored transforms swap
        // the sides.
        const bool leftFirst = c0.position.x <= c1.position.x, topFirst = c0.position.y <= c3.position.y;
        const float uLeft = leftFirst ? c0.uv.x : c1.uv.x, uRight = leftFirst ? c1.uv.x : c0.uv.x;
        const float vTop = topFirst ? c0.uv.y : c3.uv.y, vBottom = topFirst ? c3.uv.y : c0.uv.y;
        UprightPiece piece;
        piece.dst = {std::min(c0.position.x, c1.position.x), std::min(c0.position.y, c3.position.y),
                     std::fabs(c1.position.x - c0.position.x), std::fabs(c3.position.y - c0.position.y)};
        piece.source = {std::min(uLeft, uRight), std::min(vTop, vBottom), std::fabs(uRight - uLeft),
                        std::fabs(vBottom - vTop)};
        if (piece.source.Empty() && !piece.dst.Empty()) return false;  // one texel stretched: leave it to SDL
        // Mirroring shows as texture coordinates running against the screen. With corner 0 at x 50
        // and u 0, and corner 1 at x 10 and u 1, the left edge has u 1 and the right 0, so the
        // piece is flipped.
        piece.flipX = uLeft > uRight;
        piece.flipY = vTop > vBottom;
        piece.color = c0.color;
        _pieces.push_back(piece);
    }
    for (const UprightPiece& p : _pieces) DrawUpright(sprite, p.dst, p.source, p.flipX, p.flipY, p.color);
    return true;
}

// An opaque colour replaces what is under it: without blending a software renderer fills
// whole rows at once instead of mixing pixel by pixel.
void SdlRenderDevice::Fill(const SDL_FRect& r, const SDL_Color& c) {
    // A fill is not considered for replacing the clear, so a pending one is carried out first.
    ClearUnlessCovered(nullptr, nullptr);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(_renderer, &r);
    // Later translucent fills count on blending being on again.
    if (c.a == 255) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
}

// A plain upright rectangle goes as a fill, which is what SDL makes of its two triangles on a
// software renderer anyway, edges included; but an opaque one then needs no blending.
bool SdlRenderDevice::FillAsRectangle(std::span<const Vertex> v) {
    // Plain batches of several rectangles stay with SDL_RenderGeometry; one rectangle is taken
    // here.
    if (v.size() != 6) return false;
    constexpr float kPixel = 0.01f;
    auto at = [&](const Vertex& a, const Vertex& b) {
        return Near(a.position.x, b.position.x, kPixel) && Near(a.position.y, b.position.y, kPixel);
    };
    // Same corner order as in DrawAsRectangles. Texture coordinates are not compared, as there is
    // no texture.
    const Vertex &c0 = v[0], &c1 = v[1], &c2 = v[2], &c3 = v[5];
    if (!at(v[0], v[3]) || !at(v[2], v[4])) return false;
    for (const Vertex& corner : v)
        if (corner.color != c0.color) return false;
    const bool upright = Near(c0.position.y, c1.position.y, kPixel) && Near(c2.position.y, c3.position.y, kPixel) &&
                         Near(c0.position.x, c3.position.x, kPixel) && Near(c1.position.x, c2.position.x, kPixel);
    if (!upright) return false;
    // Taking the smaller and larger coordinates accepts mirrored corners too, and the size cannot
    // come out negative.
    const float left = std::min(c0.position.x, c1.position.x), top = std::min(c0.position.y, c3.position.y);
    const SDL_FRect r{left, top, std::max(c0.position.x, c1.position.x) - left, std::max(c0.position.y, c3.position.y) - top};
    const SDL_Color c = ToSdl(c0.color);
    Fill(r, c);
    if (_log) _log->ops.emplace_back(SdlDrawLog::Fill{{r.x, r.y, r.w, r.h}, {c.r, c.g, c.b, c.a}});
    return true;
}

void SdlRenderDevice::DoDrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices) {
    // Both helpers return false without having drawn, so the full list can still go out below.
    if (sprite ? DrawAsRectangles(sprite, vertices) : FillAsRectangle(vertices)) return;
    SpriteTexture* texture = sprite ? TextureFor(sprite) : nullptr;
    // A sprite without pixels must stop here, or its triangles would be drawn as plain colour.
    if (sprite && !texture) return;
    // The buffer is a member, so its memory is reused from one batch to the next.
    _vertices.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        _vertices[i] = {{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }
    if (texture) {
        // Vertex colours may carry alpha, so blend even an opaque picture.
        SetTextureLook(texture->texture, false, Color::White());
        SDL_SetTextureScaleMode(texture->texture, SDL_ScaleModeLinear);
    }
    // Triangles are not tested for covering the frame, so a pending clear is carried out.
    ClearUnlessCovered(nullptr, nullptr);
    SDL_RenderGeometry(_renderer, texture ? texture->texture : nullptr, _vertices.data(),
                       static_cast<int>(_vertices.size()), nullptr, 0);
    if (!_log) return;
    SdlDrawLog::Geometry op;
    op.look = LookOf(texture ? texture->texture : nullptr);
    for (const SDL_Vertex& v : _vertices) {
        op.xy.insert(op.xy.end(), {v.position.x, v.position.y});
        op.uv.insert(op.uv.end(), {v.tex_coord.x, v.tex_coord.y});
        op.colors.insert(op.colors.end(), {v.color.r, v.color.g, v.color.b, v.color.a});
    }
    _log->ops.emplace_back(std::move(op));
}

void SdlRenderDevice::DoDrawText(const TextDraw& t) {
    TextTexture* text = TextFor(t.text, t.pixelSize, t.bold);
    if (!text) return;
    // The texture is rasterised at whole pixel sizes: scale it to the size asked for.
    float k = t.pixelSize / static_cast<float>(Fonts::RoundSize(t.pixelSize));
    // If a text asked for at 32.4 pixels was rasterised at 32, k is 1.0125 and a texture 200 wide
    // is drawn 202.5 wide.
    Vec2 size{text->width * k, text->height * k};
    if (t.rotation == 0) {
        const Rect all{0, 0, static_cast<float>(text->width), static_cast<float>(text->height)};
        // When the size rounds to the texture's own, Blit copies whole pixels, so upright text
        // stays sharp at fractional positions.
        Blit(text->texture, false, all, {t.position.x - t.pivot.x * size.x, t.position.y - t.pivot.y * size.y, size.x, size.y},
             false, false, t.color);
        return;
    }
    SetTextureLook(text->texture, false, t.color);
    SDL_SetTextureScaleMode(text->texture, SDL_ScaleModeLinear);
    CopyPlaced(text->texture, nullptr, t.position, size, t.pivot, t.rotation, false, false);
}

void SdlRenderDevice::ApplyClip(const Rect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(_renderer, nullptr);
        const Vec2 size = Size();
        // Without a clip _clip is the whole target and not empty, so the culling in DrawUpright
        // and Blit needs no special case.
        _clip = {0, 0, size.x, size.y};
        if (_log) _log->ops.emplace_back(SdlDrawLog::Clip{});
        return;
    }
    // The edges are widened outwards to whole pixels: x 10.4 with width 5.2 ends at 15.6, so the
    // clip runs from 10 to 16 and is 6 wide.
    SDL_Rect r{static_cast<int>(std::floor(clip->x)), static_cast<int>(std::floor(clip->y)),
               static_cast<int>(std::ceil(clip->x + clip->w) - std::floor(clip->x)),
               static_cast<int>(std::ceil(clip->y + clip->h) - std::floor(clip->y))};
    // SDL reads an empty rectangle as "no clip": keep a one-pixel one off screen instead.
    if (clip->Empty()) r = {-2, -2, 1, 1};
    SDL_RenderSetClipRect(_renderer, &r);
    if (_log) _log->ops.emplace_back(SdlDrawLog::Clip{true, {r.x, r.y, r.w, r.h}});
    // _clip holds the widened rectangle that SDL was given, so cuts made here agree with SDL's. An
    // empty clip is stored as empty, not as the off-screen pixel, so that intersections with it
    // drop the draw.
    _clip = clip->Empty() ? Rect{} : Rect(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                                            static_cast<float>(r.h));
}

bool SdlRenderDevice::ReadNow(std::vector<std::uint32_t>& out, int& width, int& height) {
    Vec2 size = Size();
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    out.resize(static_cast<std::size_t>(width) * height);
    // The pitch is four bytes a pixel with no padding, matching the tightly sized vector.
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.data(), width * 4) != 0) {
        spdlog::error("render: cannot read the frame back: {}", SDL_GetError());
        // Emptied on failure, because ReadPixels takes an empty capture to mean that there is no
        // frame.
        out.clear();
        return false;
    }
    return true;
}

bool SdlRenderDevice::ReadPixels(std::vector<std::uint32_t>& out, int& width, int& height) {
    // An offscreen surface still holds its frame and is read directly. A window has to rely on the
    // copy DoEndFrame took before presenting.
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
    // The error code keeps a failure from throwing; if the folder is missing, saving the picture
    // fails below and is logged there.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The surface borrows the vector's memory without copying, so pixels must stay alive and
    // unresized until it is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    bool ok = surface && IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) spdlog::error("screenshot: cannot write {}: {}", file.string(), SDL_GetError());
    else spdlog::info("screenshot: {} ({}x{})", file.string(), w, h);
    if (surface) SDL_FreeSurface(surface);
    return ok;
}

}  // namespace eng
