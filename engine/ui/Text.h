#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace eng {

// A label: UTF-8 text in DejaVu Sans, aligned in its rectangle, wrapped at its width, with
// colour and size tags (see RichText) unless rich text is off.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    int FontSize = 32;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    bool Rich = true;
    bool Bold = false;

    std::vector<TextRun> Runs() const;
    // The runs placed in the rectangle, measured by `measure` (the device's fonts when drawn).
    std::vector<PlacedRun> Arrange(const TextLayout::Measure& measure) const;

    void Draw(UiPainter& painter) override;

    static void Describe(Fields<Text>& f);

private:
    std::string _text;
};

}  // namespace eng
