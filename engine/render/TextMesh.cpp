/*
 * Splits the text into lines and issues one DrawText for each, sharing size, angle and pivot.
 * Lines are spaced along a step vector turned with the object, so the block rotates as one about
 * the object's position.
 */
#include "engine/render/TextMesh.h"

#include <cmath>
#include <string_view>

#include "engine/render/RenderDevice.h"
#include "engine/render/View.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(TextMesh)

void TextMesh::Draw(RenderDevice& device, const View& view) {
    if (_text.empty() || _color.a <= 0) return;
    const Object& obj = *GetObject();
    // Only the y scale counts, and fabs keeps the size positive when it is mirrored. Size 48 at
    // scale 0.5 and 0.75 pixels a unit gives 18 pixels.
    const float pixelSize = _size * std::fabs(obj.LossyScale().y) * view.PixelsPerUnit();
    if (pixelSize < 1) return;
    const float angle = obj.EulerAngles().z;
    const float lineHeight = device.Metrics(pixelSize, _bold).lineHeight;
    const Vec2 origin = view.ToPixels(obj.Position().XY());
    const float rad = angle * kDeg2Rad;
    // Moving down one line on screen, turned with the text.
    const Vec2 down{std::sin(rad) * lineHeight, std::cos(rad) * lineHeight};
    const float pivotX = _alignment == TextAlignment::Left ? 0 : (_alignment == TextAlignment::Center ? 0.5f : 1);

    int lines = 1;
    for (char c : _text) lines += c == '\n';
    // Three lines sit at -1, 0 and 1 line heights from the object, two at -0.5 and 0.5. A trailing
    // newline counts as a line and so shifts the text up by half a line.
    float first = -(lines - 1) / 2.0f;
    std::string_view rest = _text;
    for (int i = 0; i < lines; ++i) {
        std::size_t end = rest.find('\n');
        TextDraw t;
        t.text = rest.substr(0, end);
        t.pixelSize = pixelSize;
        t.bold = _bold;
        t.position = origin + down * (first + static_cast<float>(i));
        t.pivot = {pivotX, 0.5f};
        t.rotation = angle;
        t.color = _color;
        device.DrawText(t);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }
}

void TextMesh::Describe(Fields<TextMesh>& f) {
    f.Inherit<Renderer>();
    f.Field("Text", &TextMesh::_text);
    f.Field("Size", &TextMesh::_size);
    f.Field("Alignment", &TextMesh::_alignment);
    f.Field("Bold", &TextMesh::_bold);
    f.Field("Color", &TextMesh::_color);
}

}  // namespace eng
