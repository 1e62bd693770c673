#include "engine/render/SdlTextures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// A picture drawn from rows of text: '.' clear, '#' opaque, '+' half see-through.
std::vector<std::uint32_t> Picture(const std::vector<std::string>& rows) {
    std::vector<std::uint32_t> px;
    for (const std::string& row : rows)
        for (char c : row) px.push_back(c == '.' ? 0u : c == '#' ? 0xff336699u : 0x80336699u);
    return px;
}

std::vector<std::string> Repeat(const std::string& row, int times) { return std::vector<std::string>(times, row); }

void ExpectBands(const std::vector<PixelBand>& bands, const std::vector<PixelBand>& expected) {
    ASSERT_EQ(bands.size(), expected.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].x, expected[i].x) << "band " << i;
        EXPECT_EQ(bands[i].y, expected[i].y) << "band " << i;
        EXPECT_EQ(bands[i].width, expected[i].width) << "band " << i;
        EXPECT_EQ(bands[i].height, expected[i].height) << "band " << i;
        EXPECT_EQ(bands[i].opaque, expected[i].opaque) << "band " << i;
    }
}

TEST(RowBands, ClearRowsAreLeftOutOpaqueRunsStandAloneAndMixedRowsAreCutToWhatTheyHold) {
    std::vector<std::string> rows = Repeat("........", 3);  // sky
    for (const auto& r : Repeat("..++#...", 4)) rows.push_back(r);  // a peak
    for (const auto& r : Repeat("########", 20)) rows.push_back(r);  // the hill's body
    for (const auto& r : Repeat("######+.", 2)) rows.push_back(r);
    for (const auto& r : Repeat("########", 4)) rows.push_back(r);  // too thin to stand alone
    for (const auto& r : Repeat("#+......", 2)) rows.push_back(r);
    const std::vector<std::uint32_t> px = Picture(rows);
    const std::vector<PixelBand> bands = RowBands(px.data(), 8, static_cast<int>(rows.size()));
    const std::vector<PixelBand> expected = {
        {2, 3, 3, 4, false},   // the peak, its columns only
        {0, 7, 8, 20, true},   // 20 opaque rows: no blending
        {0, 27, 8, 8, false},  // four thin opaque rows go in with the mixed ones around them
    };
    ExpectBands(bands, expected);
    const std::vector<std::uint32_t> clear = Picture(Repeat("....", 6));
    EXPECT_TRUE(RowBands(clear.data(), 4, 6).empty());
}

TEST(PictureBands, AHillsEdgeBlendsOnlyInTheStripsItCrosses) {
    // 200 wide: the left 64 columns rise to row 10, the rest to row 30, one see-through row
    // on each top.
    std::vector<std::string> rows;
    for (int y = 0; y < 60; ++y) {
        auto kind = [&](int top) { return y < top ? '.' : y == top ? '+' : '#'; };
        rows.push_back(std::string(64, kind(10)) + std::string(136, kind(30)));
    }
    const std::vector<std::uint32_t> px = Picture(rows);
    const std::vector<PixelBand> bands = PictureBands(px.data(), 200, 60);
    const std::vector<PixelBand> expected = {
        {0, 10, 64, 1, false}, {0, 11, 64, 49, true},     // the high strip
        {64, 30, 136, 1, false}, {64, 31, 136, 29, true},  // the low strips, side by side made one
    };
    ExpectBands(bands, expected);
}

TEST(ContentOf, IsTheSmallestRectangleHoldingEverythingNotClear) {
    const std::vector<std::string> rows = {"........", "...+....", ".......#", "..##....", "........"};
    const std::vector<std::uint32_t> px = Picture(rows);
    const PixelBand content = ContentOf(px.data(), 8, 5);
    EXPECT_EQ(content.x, 2);
    EXPECT_EQ(content.y, 1);
    EXPECT_EQ(content.width, 6);
    EXPECT_EQ(content.height, 3);
    const std::vector<std::uint32_t> cut = CutOut(px.data(), 8, content);
    EXPECT_EQ(cut, Picture({".+....", ".....#", "##...."}));
    const std::vector<std::uint32_t> clear = Picture(Repeat("...", 2));
    EXPECT_EQ(ContentOf(clear.data(), 3, 2).width, 0);
}

}  // namespace
}  // namespace eng
