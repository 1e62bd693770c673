/*
 * Draws a string in three steps: Runs makes styled runs, from markup or as one plain run, Arrange
 * places them in the element's rectangle, and Draw sends each placed run to the device. Layout
 * works in the element's own units; Draw converts to pixels.
 */
#include "engine/ui/Text.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiPainter.h"

namespace eng {

ENG_COMPONENT(Text)

void Text::Describe(Fields<Text>& f) {
    f.Inherit<Graphic>();
    f.Property("Text", &Text::SetText);
    f.Field("FontSize", &Text::FontSize);
    f.Field("Alignment", &Text::Alignment);
    f.Field("Wrap", &Text::Wrap);
    f.Field("RichText", &Text::Rich);
    f.Field("Bold", &Text::Bold);
}

std::vector<TextRun> Text::Runs() const {
    const Color base = Color::White();  // the colour is applied at draw time, with the state tint and alpha
    if (Rich) {
        auto runs = RichText::Parse(_text, base, static_cast<float>(FontSize));
        // The component's Bold overrides the markup, so a closing bold tag has no effect then.
        if (Bold)
            for (auto& r : runs) r.bold = true;
        return runs;
    }
    if (_text.empty()) return {};
    return {TextRun{_text, base, static_cast<float>(FontSize), Bold, false}};
}

std::vector<PlacedRun> Text::Arrange(const TextLayout::Measure& measure) const {
    return TextLayout::Arrange(Runs(), LocalRect(), Alignment, Wrap, measure);
}

void Text::Draw(UiPainter& painter) {
    Color tint = DrawColor();
    if (tint.a <= 0 || _text.empty()) return;
    RenderDevice& device = painter.Device();
    auto measure = [&](std::string_view s, float size, bool bold) { return device.MeasureText(s, size, bold).x; };
    float pixelsPerUnit = painter.PixelsPerUnit() * painter.ScaleOf(*GetObject());
    // An element scaled to nothing has no pixel size to draw with.
    if (pixelsPerUnit <= 0) return;
    float rotation = painter.RotationOf(*GetObject());
    for (const PlacedRun& placed : Arrange(measure)) {
        const TextRun& run = placed.run;
        TextDraw draw;
        draw.text = run.text;
        // A run of size 20 at 2 pixels per unit is drawn 40 pixels high.
        draw.pixelSize = run.size * pixelsPerUnit;
        draw.bold = run.bold;
        draw.position = painter.ToPixels(*GetObject(), placed.position);
        draw.rotation = rotation;
        // Untagged text is white, so it comes out in exactly the tint; a tagged colour is
        // multiplied by it, and the alphas multiply too.
        draw.color = {run.color.r * tint.r, run.color.g * tint.g, run.color.b * tint.b, run.color.a * tint.a};
        device.DrawText(draw);
    }
}

}  // namespace eng
