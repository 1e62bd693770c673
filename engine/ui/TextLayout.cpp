#include "engine/ui/TextLayout.h"

#include <algorithm>

namespace eng {

namespace {

// A piece that never breaks inside: a word, a stretch of spaces, or a line break.
struct Piece {
    TextRun run;
    float width = 0;
    bool space = false;
    bool newline = false;
};

std::vector<Piece> SplitPieces(const std::vector<TextRun>& runs, const TextLayout::Measure& measure) {
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        std::size_t i = 0;
        while (i < run.text.size()) {
            char c = run.text[i];
            std::size_t j = i + 1;
            if (c != '\n') {
                bool space = c == ' ';
                while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            }
            Piece p{run, 0, c == ' ', c == '\n'};
            p.run.text = run.text.substr(i, j - i);
            if (!p.newline) p.width = measure(p.run.text, run.size, run.bold);
            pieces.push_back(std::move(p));
            i = j;
        }
    }
    return pieces;
}

struct Line {
    std::vector<Piece> pieces;
    float width = 0;
    float height = 0;
    bool wrapped = false;  // started by wrapping, not by a line break
};

std::vector<Line> BreakLines(std::vector<Piece> pieces, float maxWidth, bool wrap, float baseHeight) {
    std::vector<Line> lines(1);
    for (Piece& p : pieces) {
        Line* line = &lines.back();
        if (p.newline) {
            if (line->height == 0) line->height = p.run.size * TextLayout::kLineSpacing;
            lines.emplace_back();
            continue;
        }
        bool overflows = wrap && !line->pieces.empty() && line->width + p.width > maxWidth;
        if (overflows && !p.space) {
            lines.push_back({{}, 0, 0, true});
            line = &lines.back();
        }
        bool atWrap = overflows || (line->wrapped && line->pieces.empty());
        if (p.space && atWrap) continue;  // a wrap point swallows its spaces
        line->width += p.width;
        line->height = std::max(line->height, p.run.size * TextLayout::kLineSpacing);
        line->pieces.push_back(std::move(p));
    }
    for (Line& line : lines) {
        // Trailing spaces take no room at the line's end.
        while (!line.pieces.empty() && line.pieces.back().space) {
            line.width -= line.pieces.back().width;
            line.pieces.pop_back();
        }
        if (line.height == 0) line.height = baseHeight;
    }
    return lines;
}

}  // namespace

std::vector<PlacedRun> TextLayout::Arrange(const std::vector<TextRun>& runs, Rect area, TextAnchor anchor, bool wrap,
                                           const Measure& measure) {
    float baseHeight = runs.empty() ? 0 : runs.front().size * kLineSpacing;
    std::vector<Line> lines = BreakLines(SplitPieces(runs, measure), area.w, wrap, baseHeight);
    float total = 0;
    for (const Line& line : lines) total += line.height;

    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float top = area.y + area.h;  // rectangles are y up: the top edge is the larger y
    if (row == 1) top -= (area.h - total) / 2;
    if (row == 2) top -= area.h - total;

    std::vector<PlacedRun> placed;
    for (const Line& line : lines) {
        float x = area.x;
        if (column == 1) x += (area.w - line.width) / 2;
        if (column == 2) x += area.w - line.width;
        std::size_t lineStart = placed.size();
        for (const Piece& p : line.pieces) {
            x += p.width;
            // Neighbours in one style are drawn as one.
            if (placed.size() > lineStart && placed.back().run.SameStyle(p.run)) {
                placed.back().run.text += p.run.text;
                placed.back().width += p.width;
                continue;
            }
            // Runs sit on a shared baseline: smaller ones drop to the bottom of the line.
            float drop = line.height - p.run.size * kLineSpacing;
            placed.push_back({p.run, {x - p.width, top - drop}, p.width, p.run.size * kLineSpacing});
        }
        top -= line.height;
    }
    return placed;
}

}  // namespace eng
