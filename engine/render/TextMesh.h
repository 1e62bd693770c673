#pragma once
#include <string>

#include "engine/render/Renderer.h"
#include "engine/scene/Tintable.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

template <>
struct EnumNames<TextAlignment> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<TextAlignment, const char*> kNames[] = {
        {TextAlignment::Left, "Left"}, {TextAlignment::Center, "Center"}, {TextAlignment::Right, "Right"}};
};

// UTF-8 text in the world at its object: lines split on '\n', centred vertically on the
// object, aligned left, centre or right of it. Turns with the object; `Size` is the font
// size in world units and grows with the object's scale.
class TextMesh : public Renderer, public Tintable {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float Size() const { return _size; }
    void SetSize(float units) { _size = units; }
    TextAlignment Alignment() const { return _alignment; }
    void SetAlignment(TextAlignment a) { _alignment = a; }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    Color Tint() const override { return _color; }
    void SetTint(Color color) override { _color = color; }

    void Draw(RenderDevice& device, const View& view) override;

    static void Describe(Fields<TextMesh>& f);

private:
    std::string _text;
    float _size = 48;
    TextAlignment _alignment = TextAlignment::Center;
    bool _bold = false;
    Color _color = Color::White();
};

}  // namespace eng
