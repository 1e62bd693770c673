/*
 * Checks how text runs are broken into lines and placed in a rectangle. Arrange is given HalfEm as
 * its measuring function, so widths follow from simple counting and no font is needed. Each placed
 * run reports its top-left corner with y pointing up, so lower lines have smaller y values.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextLayout.h"

using eng::PlacedRun;
using eng::Rect;
using eng::TextAnchor;
using eng::TextLayout;
using eng::TextRun;

namespace {

// Every code point is half the font size wide.
float HalfEm(std::string_view s, float size, bool) {
    int codePoints = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so a three-byte Chinese
    // character counts once.
    for (unsigned char c : s) codePoints += (c & 0xC0) != 0x80;
    return codePoints * size / 2;
}

std::vector<TextRun> Plain(const std::string& text, float size = 20) { return {TextRun{text, {}, size}}; }

// The text of each line, top to bottom.
std::vector<std::string> Lines(const std::vector<PlacedRun>& placed) {
    std::vector<std::string> lines;
    float y = 1e9f;
    for (auto& p : placed) {
        // The huge starting y makes the first run open a line. This suits text of one size, since
        // a small run after a taller one on the same line sits lower and would be counted as a new
        // line.
        if (p.position.y < y - 0.01f) lines.emplace_back(), y = p.position.y;
        lines.back() += p.run.text;
    }
    return lines;
}

}  // namespace

TEST(TextLayout, WrapsAtWordsWithinTheWidth) {
    struct Case {
        const char* text;
        float width;
        bool wrap;
        std::vector<std::string> lines;
    };
    // At size 20, "aaa bbb" is 70 wide and fits in 75, while adding " ccc" makes 110 and wraps.
    // The space at the break is dropped.
    const Case cases[] = {
        {"aaa bbb ccc", 75, true, {"aaa bbb", "ccc"}},  // 10 units a letter
        {"aaa bbb ccc", 1000, true, {"aaa bbb ccc"}},
        {"aaa bbb ccc", 75, false, {"aaa bbb ccc"}},
        {"aaa\nbbb ccc", 1000, true, {"aaa", "bbb ccc"}},
        {"toolongword x", 50, true, {"toolongword", "x"}},  // a word wider than the box stands alone
        {"伤害 伤害", 25, true, {"伤害", "伤害"}},
    };
    for (const Case& c : cases) {
        auto placed = TextLayout::Arrange(Plain(c.text), {0, 0, c.width, 500}, TextAnchor::UpperLeft, c.wrap, HalfEm);
        EXPECT_EQ(Lines(placed), c.lines) << c.text;
    }
}

TEST(TextLayout, AlignsLinesInTheRectangle) {
    const Rect box{-100, -50, 200, 100};  // a 200 x 100 box around the origin
    const float line = 20 * TextLayout::kLineSpacing;
    struct Case {
        TextAnchor anchor;
        float left, top;
    };
    // The text is 40 wide, so its left edge is -100, -20 or 100 - 40 = 60. The expected top is
    // that of a single line: the box top, half a line above the centre, or one line above the
    // bottom.
    const Case cases[] = {
        {TextAnchor::UpperLeft, -100, 50},         {TextAnchor::UpperCenter, -20, 50},
        {TextAnchor::UpperRight, 60, 50},          {TextAnchor::MiddleLeft, -100, line / 2},
        {TextAnchor::MiddleCenter, -20, line / 2}, {TextAnchor::LowerRight, 60, -50 + line},
        {TextAnchor::LowerLeft, -100, -50 + line},
    };
    for (const Case& c : cases) {
        auto placed = TextLayout::Arrange(Plain("abcd"), box, c.anchor, true, HalfEm);  // 40 units wide
        ASSERT_EQ(placed.size(), 1u);
        EXPECT_NEAR(placed[0].position.x, c.left, 1e-3f) << static_cast<int>(c.anchor);
        EXPECT_NEAR(placed[0].position.y, c.top, 1e-3f) << static_cast<int>(c.anchor);
    }
}

TEST(TextLayout, MixedSizesShareALineAndItsHeight) {
    std::vector<TextRun> runs = {{"Lv ", {}, 20}, {"12", {}, 40}};
    // The rectangle's top edge is at -200 + 200 = 0, so the heights below are offsets from the top
    // of the line.
    auto placed = TextLayout::Arrange(runs, {0, -200, 400, 200}, TextAnchor::UpperLeft, true, HalfEm);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].run.text, "Lv ");
    // The trailing space counts, three characters at 10 each, which is why the second run starts
    // at 30.
    EXPECT_NEAR(placed[0].width, 30, 1e-3f);
    EXPECT_NEAR(placed[1].position.x, 30, 1e-3f);
    // The small run drops to the bottom of the tall line.
    EXPECT_NEAR(placed[0].position.y, -(40 - 20) * TextLayout::kLineSpacing, 1e-3f);
    EXPECT_NEAR(placed[1].position.y, 0, 1e-3f);
}
