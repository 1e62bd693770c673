/*
 * Decodes single SVG and PNG pictures from memory and checks their size in units, their size in
 * pixels and their colours. An SVG gets its units from its own markup and its pixels from units
 * times density; a PNG keeps the pixels it has. Decode and DecodeLater report failure with an
 * empty result and a message that names the sprite. Rasterise takes a pixel size directly and
 * returns an empty list when it fails.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <fstream>
#include <sstream>

#include "engine/assets/SpriteDecoder.h"
#include "tests/engine/assets/AssetFixtures.h"

namespace {

constexpr std::uint32_t kBlue = 0xFFFF0000u;  // RGBA bytes 00 00 FF FF: R is the lowest byte

// Pixels are stored row by row without padding, so pixel (x, y) is at y * width + x; both must lie
// inside the picture.
std::uint32_t At(const eng::Sprite& s, int x, int y) { return s.pixels[static_cast<std::size_t>(y * s.pixelWidth + x)]; }

}  // namespace

TEST(SpriteDecoder, SvgRasterisesAtTheDensityWithColourWhereTheShapeIs) {
    // 40 x 20 units, the left half blue.
    const std::string svg = assets_test::SvgRect(40, 20, 0, 0, 20, 20, "#0000ff");
    const struct {
        float density;
        int w, h;
    } cases[] = {{1, 40, 20}, {2, 80, 40}, {0.5f, 20, 10}};
    for (auto c : cases) {
        std::string error;
        auto s = eng::SpriteDecoder::Decode("Half", ".svg", svg, c.density, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->name, "Half");
        EXPECT_EQ(s->Size(), (eng::Vec2{40, 20})) << "units stay the viewBox at any density";
        ASSERT_EQ(s->pixelWidth, c.w) << c.density;
        ASSERT_EQ(s->pixelHeight, c.h) << c.density;
        ASSERT_EQ(s->pixels.size(), static_cast<std::size_t>(c.w * c.h));
        // Samples at a quarter and three quarters of the width keep clear of the edge in the
        // middle, where smoothing may mix colours. At density 2 that is x = 20 and 60, with the
        // edge at 40.
        EXPECT_EQ(At(*s, c.w / 4, c.h / 2), kBlue) << c.density;
        // The shift leaves just the alpha byte; the colour of a fully transparent pixel does not
        // matter.
        EXPECT_EQ(At(*s, c.w * 3 / 4, c.h / 2) >> 24, 0u) << "transparent outside the shape, density " << c.density;
    }
}

TEST(SpriteDecoder, RasteriseStretchesThePictureToFillTheSizeAsked) {
    // 40 x 20 units, the bottom half blue; asked for at another shape, it fills it all rather
    // than keeping its own shape inside.
    const std::string viewBox = assets_test::SvgRect(40, 20, 0, 10, 40, 10, "#0000ff");
    const std::string sizeOnly = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                                 R"(<rect x="0" y="10" width="40" height="10" fill="#0000ff"/></svg>)";
    // The text is held by reference, so the two strings above must outlive this table.
    const struct {
        const std::string& svg;
        int w, h;
    } cases[] = {{viewBox, 40, 80}, {viewBox, 200, 20}, {sizeOnly, 40, 80}};
    for (auto c : cases) {
        std::string error;
        const std::vector<std::uint32_t> px = eng::SpriteDecoder::Rasterise(c.svg, c.w, c.h, &error);
        ASSERT_EQ(px.size(), static_cast<std::size_t>(c.w * c.h)) << error;
        auto at = [&](int x, int y) { return px[static_cast<std::size_t>(y * c.w + x)]; };
        // At 40 x 80 a picture that kept its shape would cover just 40 x 20 pixels and leave this
        // corner clear.
        EXPECT_EQ(at(c.w - 1, c.h - 1), kBlue) << c.w << "x" << c.h << ": the far corner is painted";
        EXPECT_EQ(at(c.w - 1, c.h * 3 / 4), kBlue) << c.w << "x" << c.h;
        EXPECT_EQ(at(c.w - 1, c.h / 4) >> 24, 0u) << c.w << "x" << c.h << ": the top half stays clear";
    }
}

TEST(SpriteDecoder, SvgSizeComesFromTheViewBoxElseWidthAndHeight) {
    // The viewBox wins over width and height, and its first two numbers are an origin, not a size.
    // Commas, single quotes and a "px" ending are accepted. A viewBox on a child element does not
    // count, and a zero width means no size at all.
    const struct {
        const char* svg;
        float w, h;  // 0: no size
    } cases[] = {
        {R"(<svg viewBox="10 10 64 32" width="640" height="320"></svg>)", 64, 32},
        {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox='0,0,12.5,7'/>)", 12.5f, 7},
        {R"(<?xml version="1.0"?><svg width="30px" height="40"></svg>)", 30, 40},
        {R"(<svg><rect viewBox="0 0 5 5"/></svg>)", 0, 0},
        {R"(<svg viewBox="0 0 0 10"></svg>)", 0, 0},
        {"not svg", 0, 0},
    };
    for (auto& c : cases) {
        auto size = eng::SpriteDecoder::SvgSize(c.svg);
        if (c.w == 0) {
            EXPECT_FALSE(size) << c.svg;
        } else {
            ASSERT_TRUE(size) << c.svg;
            EXPECT_EQ(*size, (eng::Vec2{c.w, c.h})) << c.svg;
        }
    }
}

TEST(SpriteDecoder, PngKeepsItsPixelsAndIsAsManyUnitsWide) {
    // RGBA32 means the bytes lie in memory as R, G, B, A on any machine, which is the layout the
    // sprite's pixels are compared in.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(src, nullptr);
    auto* px = static_cast<std::uint32_t*>(src->pixels);
    // Three pixels of 4 bytes make a 12-byte row with no padding, so the six pixels can be filled
    // as one run.
    for (int i = 0; i < 6; ++i) px[i] = 0x80000000u;  // half-transparent black
    // One differing corner pixel would reveal a flipped or shifted picture.
    px[0] = kBlue;
    assets_test::TempFolder dir;
    const auto file = dir.Path() / "p.png";
    ASSERT_EQ(IMG_SavePNG(src, file.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(src);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();

    std::string error;
    eng::SpriteDecoder::Prepare();
    // The extension is matched whatever its case, and density 4 must change nothing: 3 x 2 pixels
    // stay 3 x 2 units.
    auto s = eng::SpriteDecoder::Decode("Coin", ".PNG", bytes.str(), 4, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->Size(), (eng::Vec2{3, 2}));
    EXPECT_EQ(s->pixelWidth, 3);
    EXPECT_EQ(At(*s, 0, 0), kBlue);
    EXPECT_EQ(At(*s, 2, 1), 0x80000000u);
}

TEST(SpriteDecoder, UnreadableSpriteIsNamedInTheError) {
    const struct {
        const char* ext;
        const char* bytes;
        const char* says;
    } cases[] = {{".svg", "<svg><rect/></svg>", "no viewBox"}, {".png", "not a png", "cannot decode"}};
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::SpriteDecoder::Decode("Broken", c.ext, c.bytes, 1, &error));
        EXPECT_NE(error.find("sprite 'Broken'"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

// The header holds zero bytes, so its length of 29 is passed along; without it the string would
// end at the first zero.
TEST(SpriteDecoder, SpritesTooLargeToDecodeAreRefusedBeforeAnyPixels) {
    // A PNG header that claims 100000 x 100000: refused on the header alone.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
    // Limits apply to a side as well as to the total: 9000 x 10 is few pixels but too wide, while
    // 3000 x 3000 at density 2 is 6000 x 6000, 36 million pixels, with neither side beyond the
    // accepted 8000. Density 1e30 gives a size that no int can hold, so the check has to come
    // before the conversion.
    const struct {
        const char* ext;
        std::string bytes;
        float density;
    } cases[] = {
        {".svg", assets_test::SvgRect(100000, 100000, 0, 0, 1, 1, "#000"), 1},
        {".svg", assets_test::SvgRect(9000, 10, 0, 0, 1, 1, "#000"), 1},
        {".svg", assets_test::SvgRect(3000, 3000, 0, 0, 1, 1, "#000"), 2},
        {".svg", assets_test::SvgRect(100, 100, 0, 0, 1, 1, "#000"), 1e30f},
        {".png", png, 1},
    };
    for (auto& c : cases) {
        std::string error;
        // DecodeLater measures without making pixels, so a refusal here shows that the size check
        // does not wait for rasterising.
        EXPECT_FALSE(eng::SpriteDecoder::DecodeLater("Huge", c.ext, c.bytes, c.density, &error)) << c.bytes;
        EXPECT_NE(error.find("sprite 'Huge'"), std::string::npos) << error;
        EXPECT_NE(error.find("too large"), std::string::npos) << error;
    }
    std::string error;
    // The picture itself is small; it is the size asked for that is refused, so Rasterise has to
    // check its own arguments.
    EXPECT_TRUE(eng::SpriteDecoder::Rasterise(assets_test::SvgRect(10, 10, 0, 0, 1, 1, "#000"), 100000, 100000, &error)
                    .empty());
    EXPECT_NE(error.find("too large"), std::string::npos) << error;
    // A width of 8000 is still accepted and 9000 is not, which pins the side limit between the
    // two.
    EXPECT_TRUE(eng::SpriteDecoder::DecodeLater("Wide", ".svg", assets_test::SvgRect(8000, 100, 0, 0, 1, 1, "#000"), 1,
                                                &error))
        << error;
}
