#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "engine/render/RenderDevice.h"
#include "engine/render/SdlDrawLog.h"
#include "engine/render/ShownRasters.h"

struct SDL_Color;
struct SDL_FPoint;
struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Vertex;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace eng {

class Fonts;

// Draws through an SDL_Renderer: a window's (accelerated where possible), or the software
// renderer over a memory surface for offscreen runs that need no video driver. Upright
// pictures are cut to the frame before SDL sees them, copied 1:1 without filtering where they
// are shown at their own size, and stretched SVGs are rasterised again at the size shown.
class SdlRenderDevice : public RenderDevice {
public:
    // Null (and a log line) when SDL cannot make the renderer.
    static std::unique_ptr<SdlRenderDevice> ForWindow(SDL_Window* window, bool vsync);
    static std::unique_ptr<SdlRenderDevice> Offscreen(int width, int height);
    ~SdlRenderDevice() override;

    Vec2 Size() const override;
    Vec2 MeasureText(std::string_view utf8, float pixelSize, bool bold = false) override;
    FontMetrics Metrics(float pixelSize, bool bold = false) override;
    void ForgetSprite(const Sprite* sprite) override;
    bool ReadPixels(std::vector<std::uint32_t>& out, int& width, int& height) override;
    bool SavePng(const std::filesystem::path& file) override;

    // A window's frame is gone once shown: ask before drawing the frame to read it back.
    void CaptureNextFrame() { _captureNext = true; }
    bool Software() const { return _software; }
    // Keeps what each frame sends to SDL in `log` (null: stops), with the pixels of every
    // texture made from now on. Start before the first frame to have them all.
    void RecordInto(SdlDrawLog* log);
    SDL_Renderer* Native() const { return _renderer; }

protected:
    void DoBeginFrame(Color clear) override;
    void DoEndFrame() override;
    void DoDrawQuad(const QuadDraw& quad) override;
    void DoDrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices) override;
    void DoDrawText(const TextDraw& text) override;
    void ApplyClip(const Rect* clip) override;

private:
    SdlRenderDevice(SDL_Renderer* renderer, SDL_Surface* surface, bool software);

    struct SpriteTexture {
        SDL_Texture* texture = nullptr;
        const void* pixels = nullptr;  // the sprite's buffer it was made from
        bool opaque = false;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        int lastFrame = 0;
    };
    using TextKey = std::tuple<std::string, int, bool>;
    struct UprightPiece {
        Rect dst, source;
        bool flipX = false, flipY = false;
        Color color;
    };

    SpriteTexture* TextureFor(const Sprite* sprite);
    // A sprite drawn unturned over `dst` (pixels, positive size), showing `source` of it.
    void DrawUpright(const Sprite* sprite, Rect dst, Rect source, bool flipX, bool flipY, Color color);
    // Copies `src` (texture pixels) of a texture onto `dst`, cut to the clip first.
    void Blit(SDL_Texture* texture, bool opaque, Rect src, Rect dst, bool flipX, bool flipY, Color color);
    // Vertices that are upright rectangles, two triangles each as CornerTriangles makes them.
    bool DrawAsRectangles(const Sprite* sprite, std::span<const Vertex> vertices);
    bool FillAsRectangle(std::span<const Vertex> vertices);
    void Fill(const SDL_FRect& r, const SDL_Color& c);
    // A turned sprite on the software renderer, from a picture made for its look; false when
    // there is none (yet).
    bool DrawTurned(const QuadDraw& quad);
    // Whether a picture this large may be made at the size it is shown, and whether that is
    // worth it for an upright one.
    bool Fits(int width, int height) const;
    bool ShownAtItsSize(int width, int height) const;
    // Clears the frame before its first draw, unless that draw is `texture` copied opaque
    // over all of it onto `dst` (null: not a plain copy).
    void ClearUnlessCovered(SDL_Texture* texture, const SDL_FRect* dst);
    // Every copy goes through here, so that a recording sees it.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_FRect& dst, double angle, const SDL_FPoint* center,
              int flip);
    void CopyPlaced(SDL_Texture* texture, const SDL_Rect* src, Vec2 position, Vec2 size, Vec2 pivot, float rotation,
                    bool flipX, bool flipY);
    void LogTexture(SDL_Texture* texture, const std::uint32_t* rgba, int width, int height);
    void LogSurface(SDL_Texture* texture, SDL_Surface* surface);
    SdlDrawLog::Look LookOf(SDL_Texture* texture) const;
    TextTexture* TextFor(std::string_view text, float pixelSize, bool bold);
    void EvictOldTexts();
    bool ReadNow(std::vector<std::uint32_t>& out, int& width, int& height);

    SDL_Renderer* _renderer = nullptr;
    SDL_Surface* _surface = nullptr;  // offscreen target, owned
    bool _software = false;
    std::unique_ptr<Fonts> _fonts;
    std::unordered_map<const Sprite*, SpriteTexture> _sprites;
    std::unique_ptr<ShownRasters> _shown;
    Rect _clip{};  // whole pixels: the frame, or the clip within it
    SdlDrawLog* _log = nullptr;
    int _maxTextureWidth = 0, _maxTextureHeight = 0;  // 0: no limit
    std::vector<UprightPiece> _pieces;  // reused between draws
    std::map<TextKey, TextTexture> _texts;
    std::vector<SDL_Vertex> _vertices;  // reused between draws
    int _frame = 0;
    Color _clear;  // the frame's, until something is drawn
    bool _clearPending = false;
    bool _captureNext = false;
    std::vector<std::uint32_t> _captured;
    int _capturedWidth = 0, _capturedHeight = 0;
};

}  // namespace eng
