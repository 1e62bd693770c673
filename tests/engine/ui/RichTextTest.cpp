/*
 * Checks how marked-up text is split into runs that each carry their own colour, size and style.
 * Parse gets the base colour and size, which apply wherever no tag is open, and tags it does not
 * accept stay in the text as written.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

using eng::Color;
using eng::RichText;
using eng::TextRun;

namespace {
const Color kBase = Color::White();
const Color kRed = Color::FromBytes(255, 0, 0);
}  // namespace

TEST(RichText, TagsBecomeRuns) {
    struct Case {
        const char* markup;
        std::vector<TextRun> runs;
    };
    // Closing a tag restores the value that was in force before it. In the nested case, closing
    // the size brings back 32 while the red stays until its own tag closes. The fourth and fifth
    // run fields are set by the b and i tags.
    const Case cases[] = {
        {"plain", {{"plain", kBase, 32}}},
        {"a<color=#ff0000>b</color>c", {{"a", kBase, 32}, {"b", kRed, 32}, {"c", kBase, 32}}},
        {"<size=40>big</size> small", {{"big", kBase, 40}, {" small", kBase, 32}}},
        {"<color=#00ff0080>x</color>", {{"x", Color::FromBytes(0, 255, 0, 128), 32}}},
        {"<#ff0000>(+5)</color>", {{"(+5)", kRed, 32}}},
        {"<b>B<i>I</i></b>", {{"B", kBase, 32, true}, {"I", kBase, 32, true, true}}},
        {"<color=red><size=20>n</size>r</color>", {{"n", kRed, 20}, {"r", kRed, 32}}},
        // A tag left open lasts to the end.
        {"ok <color=#ff0000>red", {{"ok ", kBase, 32}, {"red", kRed, 32}}},
        // UTF-8 passes through untouched.
        {"伤害 <color=#ff0000>(+5)</color>", {{"伤害 ", kBase, 32}, {"(+5)", kRed, 32}}},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Parse(c.markup, kBase, 32), c.runs) << c.markup;
}

TEST(RichText, BadTagsShowAsText) {
    // A rejected opening tag opens nothing, so its closing tag has nothing to close and stays as
    // text too. The whole string must then come back as a single run in the base style, not as
    // several pieces.
    const char* cases[] = {
        "<color=#zz0000>x</color>",  // bad colour: both tags stay
        "<colour=#ff0000>x",         // unknown tag
        "</size>alone",              // closing with nothing open
        "<size=-4>x</size>",         // size must be positive
        "<size=abc>x",
        "a < b > c",
        "unclosed <b",
        "<>",
        "<color=#ff00>short</color>",
    };
    for (const char* markup : cases) {
        auto runs = RichText::Parse(markup, kBase, 32);
        ASSERT_EQ(runs.size(), 1u) << markup;
        EXPECT_EQ(runs[0].text, markup);
        EXPECT_EQ(runs[0].color, kBase) << markup;
        EXPECT_EQ(runs[0].size, 32) << markup;
    }
}

TEST(RichText, GoodTagsInsideBadOnesStillApply) {
    auto runs = RichText::Parse("<foo><color=#ff0000>x</color></foo>", kBase, 10);
    // The unknown pair stays as text on both sides, and the closing colour tag returns the last
    // run to the base colour.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], (TextRun{"<foo>", kBase, 10}));
    EXPECT_EQ(runs[1], (TextRun{"x", kRed, 10}));
    EXPECT_EQ(runs[2], (TextRun{"</foo>", kBase, 10}));
    EXPECT_EQ(RichText::Plain("<b>Lv</b> <size=50>3</size>"), "Lv 3");
}
