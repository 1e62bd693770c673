#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/Math.h"

namespace eng {

struct Sprite;

// Everything below is in the target's pixels: origin top-left, y down. Angles are degrees,
// counter-clockwise as seen on screen. A null sprite draws plain colour.

// A textured (or plain) rectangle placed by its pivot.
struct QuadDraw {
    const Sprite* sprite = nullptr;
    Vec2 position{};                 // where the pivot lands
    Vec2 size{};                     // before rotation
    Vec2 pivot{0.5f, 0.5f};          // normalised, from the quad's top-left corner
    float rotation = 0;              // about the pivot
    bool flipX = false, flipY = false;  // mirror the picture inside the quad
    Color color = Color::White();    // multiplies the picture, alpha included
    Rect source{0, 0, 1, 1};         // normalised part of the sprite, from its top-left
};

// One corner of a triangle. `uv` is normalised over the sprite, from its top-left.
struct Vertex {
    Vec2 position{};
    Vec2 uv{};
    Color color = Color::White();
};

// One line of UTF-8 text (no line breaks: callers lay out lines themselves).
struct TextDraw {
    std::string_view text;
    float pixelSize = 32;          // font size in pixels
    bool bold = false;
    Vec2 position{};               // where the pivot lands
    Vec2 pivot{0, 0};              // normalised over the measured box, from its top-left
    float rotation = 0;
    Color color = Color::White();
};

struct FontMetrics {
    float ascent = 0;      // above the baseline
    float descent = 0;     // below the baseline, positive
    float lineHeight = 0;  // advised distance between baselines
};

// The quad's corners on the target: top-left, top-right, bottom-right, bottom-left of the
// picture before flips.
void QuadCorners(const QuadDraw& quad, Vec2 (&corners)[4]);
// Two triangles over four corners, mapping `source` of the picture onto them.
void CornerTriangles(const Vec2 (&corners)[4], Color color, Rect source, Vertex (&out)[6]);

// Counted for every backend alike; reset by BeginFrame.
struct RenderStats {
    int drawCalls = 0;  // quads, triangle batches, texts
    int quads = 0;
    int triangles = 0;
    int texts = 0;
};

// The drawing surface the world and the UI draw on: a window, an offscreen surface, or a
// null device that only counts. Textures for sprites and texts are made on first use and
// cached by the device.
class RenderDevice {
public:
    virtual ~RenderDevice() = default;

    virtual Vec2 Size() const = 0;
    // Starts a frame filled with `clear`; drawing happens between the two.
    void BeginFrame(Color clear);
    // Finishes the frame: a window shows it, an offscreen target keeps it for reading.
    void EndFrame() { DoEndFrame(); }

    void DrawQuad(const QuadDraw& quad);
    // A list of triangles, three vertices each.
    void DrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices);
    // Any four corners (top-left, top-right, bottom-right, bottom-left of the picture): skewed
    // and mirrored transforms.
    void DrawCorners(const Sprite* sprite, const Vec2 (&corners)[4], Color color, Rect source = {0, 0, 1, 1});
    void FillRect(Rect rect, Color color);
    // A convex polygon, as a fan from its first point.
    void FillPolygon(std::span<const Vec2> points, Color color);
    void DrawLine(Vec2 a, Vec2 b, float width, Color color);
    void DrawPolyline(std::span<const Vec2> points, float width, Color color, bool closed = false);

    void DrawText(const TextDraw& text);
    virtual Vec2 MeasureText(std::string_view utf8, float pixelSize, bool bold = false) = 0;
    virtual FontMetrics Metrics(float pixelSize, bool bold = false) = 0;

    // Clip rectangles nest: each push intersects with the current one.
    void PushClip(Rect pixels);
    void PopClip();
    bool HasClip() const { return !_clips.empty(); }
    Rect Clip() const { return _clips.empty() ? Rect{0, 0, Size().x, Size().y} : _clips.back(); }

    // Drops the cached texture of a sprite whose pixels changed or that is going away.
    virtual void ForgetSprite(const Sprite* sprite) = 0;

    // The last finished frame as RGBA8888 (R in the lowest byte), rows from the top; false
    // when the backend keeps no pixels.
    virtual bool ReadPixels(std::vector<std::uint32_t>& out, int& width, int& height) = 0;
    // Writes the last finished frame as a PNG; false (and a log line) when it cannot.
    virtual bool SavePng(const std::filesystem::path& file) = 0;

    const RenderStats& Stats() const { return _stats; }

protected:
    virtual void DoBeginFrame(Color clear) = 0;
    virtual void DoEndFrame() = 0;
    virtual void DoDrawQuad(const QuadDraw& quad) = 0;
    virtual void DoDrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices) = 0;
    virtual void DoDrawText(const TextDraw& text) = 0;
    // Null: no clipping.
    virtual void ApplyClip(const Rect* clip) = 0;

private:
    RenderStats _stats;
    std::vector<Rect> _clips;
};

}  // namespace eng
