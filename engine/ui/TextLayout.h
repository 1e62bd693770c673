#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/Rect.h"
#include "engine/scene/FieldCodec.h"
#include "engine/ui/RichText.h"

namespace eng {

// Where text sits in its rectangle.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};

template <>
struct EnumNames<TextAnchor> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<TextAnchor, const char*> kNames[] = {
        {TextAnchor::UpperLeft, "UpperLeft"},     {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},   {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},     {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
};

// A run placed in the text's rectangle: `position` is its top-left corner (y up).
struct PlacedRun {
    TextRun run;
    Vec2 position{};
    float width = 0;
    float lineHeight = 0;
};

// Breaks styled runs into lines inside a rectangle and aligns them. Widths come from a
// measure function (font units: a size-40 run is measured at 40 units high).
struct TextLayout {
    using Measure = std::function<float(std::string_view utf8, float size, bool bold)>;
    static constexpr float kLineSpacing = 1.15f;  // line height per unit of font size

    static std::vector<PlacedRun> Arrange(const std::vector<TextRun>& runs, Rect area, TextAnchor anchor,
                                          bool wrap, const Measure& measure);
};

}  // namespace eng
