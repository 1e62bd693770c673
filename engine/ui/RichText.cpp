/*
 * Cuts marked-up text into runs of equal style in one pass. The parser keeps a stack of colours
 * and a stack of sizes, each with the caller's base at the bottom, and counts open bold and italic
 * tags. A tag changes that state, and each character shown takes the style in force. As the four
 * are tracked apart, tags of different kinds may close in any order.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace eng {

namespace {

std::optional<Color> ParseHexColor(std::string_view s) {
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    // Alpha stays at 255 when only six digits are given.
    unsigned bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        const char* first = s.data() + 1 + i * 2;
        auto [end, ec] = std::from_chars(first, first + 2, bytes[i], 16);
        // Parsing stops at the first bad digit, so "1G" would pass as 1 without the check on the
        // end.
        if (ec != std::errc() || end != first + 2) return std::nullopt;
    }
    return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<Color> ParseColor(std::string_view s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    if (!s.empty() && s[0] == '#') return ParseHexColor(s);
    static const std::pair<std::string_view, Color> kNamed[] = {
        {"red", {1, 0, 0}},        {"green", {0, 0.5f, 0}}, {"blue", {0, 0, 1}},
        {"white", {1, 1, 1}},      {"black", {0, 0, 0}},    {"yellow", {1, 0.92f, 0.016f}},
        {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
    for (auto& [name, color] : kNamed)
        if (s == name) return color;
    return std::nullopt;
}

std::optional<float> ParseSize(std::string_view s) {
    float value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // The whole string must be a number above zero: "40px" and "0" are refused, and the tag then
    // shows as text.
    if (ec != std::errc() || end != s.data() + s.size() || value <= 0) return std::nullopt;
    return value;
}

class Parser {
public:
    Parser(Color color, float size) : _colors{color}, _sizes{size} {}

    void Run(std::string_view markup) {
        std::size_t i = 0;
        while (i < markup.size()) {
            std::size_t close = markup[i] == '<' ? markup.find('>', i + 1) : std::string_view::npos;
            if (close != std::string_view::npos && Apply(markup.substr(i + 1, close - i - 1))) {
                i = close + 1;
                continue;
            }
            // After a refused tag only the '<' is taken as text and the scan resumes right behind
            // it. In "<<b>" the first try sees "<b" and fails, the second finds the bold tag.
            Append(markup[i]);
            ++i;
        }
    }

    std::vector<TextRun> Take() { return std::move(_runs); }

private:
    // Applies a tag; false when it is not one, so that it shows as text.
    bool Apply(std::string_view tag) {
        if (tag == "b") return ++_bold, true;
        if (tag == "i") return ++_italic, true;
        // The count is checked before it drops, so a stray closing tag leaves it at zero and stays
        // visible.
        if (tag == "/b") return _bold > 0 && (--_bold, true);
        if (tag == "/i") return _italic > 0 && (--_italic, true);
        if (tag == "/color") return Pop(_colors);
        if (tag == "/size") return Pop(_sizes);
        if (tag.starts_with("color=")) return Push(_colors, ParseColor(tag.substr(6)));
        if (tag.starts_with("#")) return Push(_colors, ParseHexColor(tag));
        if (tag.starts_with("size=")) return Push(_sizes, ParseSize(tag.substr(5)));
        return false;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, std::optional<T> value) {
        if (!value) return false;
        stack.push_back(*value);
        return true;
    }
    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (stack.size() <= 1) return false;  // the base style is not a tag
        stack.pop_back();
        return true;
    }

    void Append(char c) {
        TextRun style{"", _colors.back(), _sizes.back(), _bold > 0, _italic > 0};
        // Runs are split by a change of style, not by tags: "a<b></b>c" stays one run, and no run
        // is ever empty.
        if (_runs.empty() || !_runs.back().SameStyle(style)) _runs.push_back(style);
        _runs.back().text += c;
    }

    std::vector<Color> _colors;
    std::vector<float> _sizes;
    int _bold = 0, _italic = 0;
    std::vector<TextRun> _runs;
};

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view markup, Color color, float size) {
    Parser parser(color, size);
    parser.Run(markup);
    return parser.Take();
}

std::string RichText::Plain(std::string_view markup) {
    std::string out;
    // Only the text is used, so the colour and size passed here do not matter.
    for (auto& run : Parse(markup, Color::White(), 1)) out += run.text;
    return out;
}

}  // namespace eng
