/*
 * Stores quads, triangles and texts as records in call order instead of rasterising them, each
 * with the clip then in force. The list empties when a frame begins, so it stays readable after
 * the frame ends. Fonts are created at the first measurement.
 */
#include "engine/render/NullRenderDevice.h"

#include <spdlog/spdlog.h>

#include "engine/render/Fonts.h"

namespace eng {

NullRenderDevice::NullRenderDevice(Vec2 size) : _size(size) {}
// Defined here, where Fonts is a complete type; unique_ptr cannot delete the header's forward
// declaration.
NullRenderDevice::~NullRenderDevice() = default;

Fonts& NullRenderDevice::GetFonts() {
    if (!_fonts) _fonts = std::make_unique<Fonts>();
    return *_fonts;
}

Vec2 NullRenderDevice::MeasureText(std::string_view utf8, float pixelSize, bool bold) {
    return GetFonts().Measure(utf8, pixelSize, bold);
}

FontMetrics NullRenderDevice::Metrics(float pixelSize, bool bold) { return GetFonts().Metrics(pixelSize, bold); }

bool NullRenderDevice::SavePng(const std::filesystem::path& file) {
    spdlog::warn("screenshot: {} not written: nothing is rendered without a window or --offscreen", file.string());
    return false;
}

void NullRenderDevice::DoBeginFrame(Color clear) {
    _records.clear();
    _clear = clear;
}

void NullRenderDevice::DoDrawQuad(const QuadDraw& quad) {
    Record r;
    r.kind = Record::Kind::Quad;
    r.sprite = quad.sprite;
    r.quad = quad;
    r.clip = Clip();
    _records.push_back(std::move(r));
}

void NullRenderDevice::DoDrawTriangles(const Sprite* sprite, std::span<const Vertex> vertices) {
    Record r;
    r.kind = Record::Kind::Triangles;
    r.sprite = sprite;
    // Copied, because the span does not own its vertices and the record outlives the call.
    r.vertices.assign(vertices.begin(), vertices.end());
    r.clip = Clip();
    _records.push_back(std::move(r));
}

void NullRenderDevice::DoDrawText(const TextDraw& text) {
    Record r;
    r.kind = Record::Kind::Text;
    r.text = std::string(text.text);
    r.quad.position = text.position;
    r.quad.pivot = text.pivot;
    r.quad.rotation = text.rotation;
    r.quad.color = text.color;
    // Text borrows the quad's fields, with its measured extent as the size, so placement can be
    // checked alike.
    r.quad.size = MeasureText(text.text, text.pixelSize, text.bold);
    r.clip = Clip();
    _records.push_back(std::move(r));
}

}  // namespace eng
