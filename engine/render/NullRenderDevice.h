#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

namespace eng {

class Fonts;

// Draws nothing. Keeps what each frame asked for, so that tests can check order and placement;
// measures text with the real fonts.
class NullRenderDevice : public RenderDevice {
public:
    struct Record {
        enum class Kind { Quad, Triangles, Text } kind = Kind::Quad;
        const Sprite* sprite = nullptr;
        QuadDraw quad;             // Quad (and Text: position, pivot, rotation, colour)
        std::vector<Vertex> vertices;  // Triangles
        std::string text;          // Text
        Rect clip;                 // clip in force when drawn
    };

    explicit NullRenderDevice(Vec2 size = {1280, 720});
    ~NullRenderDevice() override;

    Vec2 Size() const override { return _size; }
    void SetSize(Vec2 size) { _size = size; }

    Vec2 MeasureText(std::string_view utf8, float pixelSize, bool bold = false) override;
    FontMetrics Metrics(float pixelSize, bool bold = false) override;
    void ForgetSprite(const Sprite*) override {}
    bool ReadPixels(std::vector<std::uint32_t>&, int&, int&) override { return false; }
    bool SavePng(const std::filesystem::path& file) override;

    // What the current (or last) frame drew, in order.
    const std::vector<Record>& Records() const { return _records; }
    int FrameCount() const { return _frames; }
    Color LastClear() const { return _clear; }

protected:
    void DoBeginFrame(Color clear) override;
    void DoEndFrame() override { ++_frames; }
    void DoDrawQuad(const QuadDraw& quad) override;
    void DoDrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices) override;
    void DoDrawText(const TextDraw& text) override;
    void ApplyClip(const Rect*) override {}

private:
    Fonts& GetFonts();

    Vec2 _size;
    std::vector<Record> _records;
    std::unique_ptr<Fonts> _fonts;
    Color _clear{};
    int _frames = 0;
};

}  // namespace eng
