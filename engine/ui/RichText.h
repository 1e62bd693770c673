#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Math.h"

namespace eng {

// A stretch of text in one style.
struct TextRun {
    std::string text;  // UTF-8
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
    bool SameStyle(const TextRun& o) const { return color == o.color && size == o.size && bold == o.bold && italic == o.italic; }
};

// Splits marked-up text into styled runs. Tags: <color=#RRGGBB> (or #RRGGBBAA, or a few
// names: red, green, blue, white, black, yellow, orange, grey), the short form <#RRGGBB>,
// </color>, <size=40>, </size>, <b>, </b>, <i>, </i>. Tags nest; a tag left open lasts to
// the end. Anything else in angle brackets (an unknown or malformed tag, a closing tag with
// nothing open) stays in the text as written.
struct RichText {
    static std::vector<TextRun> Parse(std::string_view markup, Color color, float size);
    // The text without its tags, as a reader sees it.
    static std::string Plain(std::string_view markup);
};

}  // namespace eng
