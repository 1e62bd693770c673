#include "engine/render/SdlRenderDevice.h"

#include <algorithm>
#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/assets/SpriteDecoder.h"
#include "engine/render/NullRenderDevice.h"
#include "tests/support/TempFolder.h"

namespace eng {
namespace {

using namespace eng::test;

std::uint32_t At(const std::vector<std::uint32_t>& px, int w, int x, int y) {
    return px[static_cast<std::size_t>(y) * w + x] | 0xff000000u;
}

struct Frame {
    std::unique_ptr<SdlRenderDevice> device = SdlRenderDevice::Offscreen(200, 100);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    void Read() { ASSERT_TRUE(device->ReadPixels(px, w, h)); }
};

TEST(SdlRenderDeviceTest, ScreenshotIsAPngOfTheTargetSize) {
    Frame f;
    ASSERT_TRUE(f.device);
    f.device->BeginFrame(Color(0, 0, 1));
    f.device->FillRect({10, 20, 30, 40}, Color(1, 0, 0));
    f.device->EndFrame();
    TempFolder folder("brightkeep-render");
    const auto file = folder.Path() / "shot.png";
    ASSERT_TRUE(f.device->SavePng(file));

    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 200);
    EXPECT_EQ(loaded->h, 100);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    auto* pixels = static_cast<const std::uint32_t*>(rgba->pixels);
    const int pitch = rgba->pitch / 4;
    EXPECT_EQ(pixels[25 * pitch + 15] | 0xff000000u, kRed);
    EXPECT_EQ(pixels[5 * pitch + 5] | 0xff000000u, kBlue);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
}

TEST(SdlRenderDeviceTest, ScreenshotToAnUnwritablePlaceFailsCleanly) {
    Frame f;
    f.device->BeginFrame(Color::Black());
    f.device->EndFrame();
    EXPECT_FALSE(f.device->SavePng("/proc/no-such-dir/shot.png"));
}

TEST(SdlRenderDeviceTest, NestedClipsIntersectAndPopBack) {
    Frame f;
    f.device->BeginFrame(Color::Black());
    f.device->PushClip({0, 0, 100, 100});
    f.device->PushClip({50, 0, 100, 50});  // only 50..100 x 0..50 remains
    EXPECT_EQ(f.device->Clip(), Rect(50, 0, 50, 50));
    f.device->FillRect({0, 0, 200, 100}, Color(1, 0, 0));
    f.device->PopClip();
    f.device->FillRect({0, 90, 200, 10}, Color(0, 1, 0));  // clipped to x < 100 again
    f.device->PopClip();
    f.device->EndFrame();
    f.Read();
    EXPECT_EQ(At(f.px, f.w, 75, 25), kRed);
    EXPECT_EQ(At(f.px, f.w, 25, 25), Rgba(0, 0, 0));
    EXPECT_EQ(At(f.px, f.w, 75, 75), Rgba(0, 0, 0));
    EXPECT_EQ(At(f.px, f.w, 150, 25), Rgba(0, 0, 0));
    EXPECT_EQ(At(f.px, f.w, 50, 95), kGreen);
    EXPECT_EQ(At(f.px, f.w, 150, 95), Rgba(0, 0, 0));
}

TEST(SdlRenderDeviceTest, QuadSourceRectangleShowsPartOfTheSprite) {
    const Sprite sprite = HalvesSprite(20, 10, kRed, kGreen);
    Frame f;
    f.device->BeginFrame(Color::Black());
    QuadDraw q;
    q.sprite = &sprite;
    q.position = {100, 50};
    q.size = {40, 40};
    q.source = {0.5f, 0, 0.5f, 1};  // the right (green) half only
    f.device->DrawQuad(q);
    f.device->EndFrame();
    f.Read();
    EXPECT_EQ(At(f.px, f.w, 85, 50), kGreen);
    EXPECT_EQ(At(f.px, f.w, 115, 50), kGreen);
}

// 10 x 10 units: the left half blue, the right half red.
Sprite BlueRedSvg() {
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10">)"
                            R"(<rect width="5" height="10" fill="#0000ff"/><rect x="5" width="5" height="10" fill="#ff0000"/></svg>)";
    std::string error;
    auto sprite = SpriteDecoder::DecodeLater("BlueRed", ".svg", svg, 1, &error);
    EXPECT_TRUE(sprite) << error;
    return sprite ? *sprite : Sprite{};
}

QuadDraw Upright(const Sprite& sprite, Rect dst, bool flipX = false) {
    QuadDraw q;
    q.sprite = &sprite;
    q.position = {dst.x, dst.y};
    q.size = {dst.w, dst.h};
    q.pivot = {0, 0};
    q.flipX = flipX;
    return q;
}

TEST(SdlRenderDeviceTest, AStretchedSvgIsRasterisedAgainAtTheSizeItKeepsBeingShownAt) {
    const Sprite sprite = BlueRedSvg();
    Frame f;
    auto drawFrames = [&](Rect dst) {
        for (int i = 0; i < 3; ++i) {
            f.device->BeginFrame(Color::Black());
            f.device->DrawQuad(Upright(sprite, dst));
            f.device->EndFrame();
        }
        f.Read();
    };
    // Ten raster pixels stretched ten times would blur the middle; made at 100 px it is sharp.
    drawFrames({0, 0, 100, 100});
    EXPECT_EQ(At(f.px, f.w, 49, 50), kBlue);
    EXPECT_EQ(At(f.px, f.w, 50, 50), kRed);
    // A new size (the window changed) is made again, stretched to fill it.
    drawFrames({0, 0, 160, 80});
    EXPECT_EQ(At(f.px, f.w, 79, 40), kBlue);
    EXPECT_EQ(At(f.px, f.w, 80, 40), kRed);
    EXPECT_EQ(At(f.px, f.w, 159, 79), kRed);
    EXPECT_EQ(At(f.px, f.w, 100, 90), Rgba(0, 0, 0));
}

TEST(SdlRenderDeviceTest, PicturesReachingPastTheFrameOrClipShowTheRightPart) {
    // Wide enough that a stretched texel stays narrow beside the points looked at.
    const Sprite sprite = HalvesSprite(200, 20, kRed, kGreen);
    const std::uint32_t black = Rgba(0, 0, 0);
    const struct {
        Rect dst;
        bool flipX;
        Rect clip;  // empty: none
        int x, y;
        std::uint32_t expected;
    } cases[] = {
        {{-100, 0, 200, 20}, false, {}, 2, 5, kGreen},  // 1:1, the left half off the frame
        {{-100, 0, 200, 20}, true, {}, 2, 5, kRed},
        {{-1000, 0, 2200, 100}, false, {}, 80, 50, kRed},  // stretched far past both sides
        {{-1000, 0, 2200, 100}, false, {}, 120, 50, kGreen},
        {{-1000, 0, 2200, 100}, true, {}, 80, 50, kGreen},
        {{-1000, 0, 2200, 100}, true, {}, 120, 50, kRed},
        {{-900, 0, 1900, 100}, true, {}, 25, 50, kGreen},  // mirrored, the middle off centre
        {{-900, 0, 1900, 100}, true, {}, 75, 50, kRed},
        {{-900, 0, 1900, 100}, true, {}, 195, 50, kRed},
        {{-100, -500, 400, 700}, false, {}, 85, 50, kRed},  // past the left and the top
        {{-100, -500, 400, 700}, false, {}, 115, 50, kGreen},
        {{-1000, 0, 2200, 100}, false, {50, 0, 100, 100}, 45, 50, black},
        {{-1000, 0, 2200, 100}, false, {50, 0, 100, 100}, 80, 50, kRed},
        {{-1000, 0, 2200, 100}, false, {50, 0, 100, 100}, 120, 50, kGreen},
        {{-1000, 0, 2200, 100}, false, {50, 0, 100, 100}, 155, 50, black},
    };
    for (const auto& c : cases) {
        Frame f;
        f.device->BeginFrame(Color::Black());
        if (!c.clip.Empty()) f.device->PushClip(c.clip);
        f.device->DrawQuad(Upright(sprite, c.dst, c.flipX));
        f.device->EndFrame();
        f.Read();
        EXPECT_EQ(At(f.px, f.w, c.x, c.y), c.expected)
            << "at " << c.x << "," << c.y << " drawing " << c.dst.x << "," << c.dst.y << " " << c.dst.w << "x" << c.dst.h
            << (c.flipX ? " mirrored" : "");
    }
}

TEST(SdlRenderDeviceTest, TintedMirroredPicturesLookTheSameWhenMadeForTheirLook) {
    const Sprite sprite = HalvesSprite(80, 60, kRed, kGreen, kBlue);
    Frame f;
    std::vector<std::vector<std::uint32_t>> frames;
    for (int i = 0; i < 3; ++i) {
        f.device->BeginFrame(Color(0.5f, 0.5f, 0.5f));
        QuadDraw q = Upright(sprite, {10, 20, 80, 60}, true);
        q.flipY = true;
        q.color = Color(1, 0.5f, 1, 0.6f);
        f.device->DrawQuad(q);
        // A corner list mirrored the other way round: the picture's top-left on the right.
        const Vec2 corners[4] = {{190, 20}, {110, 20}, {110, 80}, {190, 80}};
        f.device->DrawCorners(&sprite, corners, Color::White());
        f.device->EndFrame();
        f.Read();
        frames.push_back(f.px);
    }
    // The first frame is SDL tinting and mirroring as it copies; later ones copy a made picture.
    for (std::size_t i = 0; i < frames[0].size(); ++i)
        for (int shift : {0, 8, 16}) {
            const int a = frames[0][i] >> shift & 0xff, b = frames[2][i] >> shift & 0xff;
            ASSERT_LE(std::abs(a - b), 2) << "pixel " << i % f.w << "," << i / f.w;
        }
    // Mirrored both ways: the green half on the left, the blue top at the bottom.
    auto channel = [&](int x, int y, int shift) { return static_cast<int>(At(frames[2], f.w, x, y) >> shift & 0xff); };
    EXPECT_GT(channel(15, 22, 8), channel(15, 22, 0) + 50);
    EXPECT_GT(channel(15, 78, 16), channel(15, 78, 0) + 50);
    EXPECT_EQ(At(frames[2], f.w, 185, 50), kRed);
    EXPECT_EQ(At(frames[2], f.w, 115, 50), kGreen);
}

// A picture with a clear margin, turned, mirrored and see-through: the first frame is SDL
// stretching, tinting, mirroring and turning it; later ones turn a picture made for the look
// and cut to what it holds. Both put it in the same place.
TEST(SdlRenderDeviceTest, TurnedPicturesCutToWhatTheyHoldLandWhereTheWholeDid) {
    Sprite sprite = HalvesSprite(60, 40, kRed, kGreen);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 60; ++x)
            if (x < 10 || x >= 50 || y < 10 || y >= 30) sprite.pixels[static_cast<std::size_t>(y) * 60 + x] = 0;
    Frame f;
    std::vector<std::vector<std::uint32_t>> frames;
    for (int i = 0; i < 3; ++i) {
        f.device->BeginFrame(Color::Black());
        QuadDraw q;
        q.sprite = &sprite;
        q.position = {100, 50};
        q.size = {60, 40};
        q.pivot = {0.25f, 0.5f};
        q.rotation = 90;  // the picture's right now points up
        q.flipX = true;   // the red half on the right, before the turn
        q.color = Color(1, 1, 1, 0.8f);
        f.device->DrawQuad(q);
        f.device->EndFrame();
        f.Read();
        frames.push_back(f.px);
    }
    auto channel = [&](int frame, int x, int y, int shift) {
        return static_cast<int>(frames[frame][static_cast<std::size_t>(y) * f.w + x] >> shift & 0xff);
    };
    int differ = 0;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            for (int shift : {0, 8, 16}) differ += std::abs(channel(0, x, y, shift) - channel(2, x, y, shift)) > 40;
    EXPECT_LE(differ, 40) << "only edge pixels may differ";
    const struct {
        int x, y, red, green;
    } expected[] = {
        {100, 25, 204, 0},  // 25 px right of the pivot, turned up: red, at 0.8
        {100, 45, 0, 204},  // 5 px right of it: green
        {100, 60, 0, 0},    // 10 px left of it: the clear margin
        {85, 35, 0, 0},     // beyond the picture's top edge
        {109, 35, 0, 204},  // just inside its bottom edge
    };
    for (const auto& e : expected) {
        EXPECT_NEAR(channel(2, e.x, e.y, 0), e.red, 3) << e.x << "," << e.y;
        EXPECT_NEAR(channel(2, e.x, e.y, 8), e.green, 3) << e.x << "," << e.y;
    }
}

// A small picture (not from an SVG) stretched, mirrored and tinted differently every frame,
// like a particle fading: once its look is made it is a 1:1 copy, the tint laid on as it is
// copied, and it looks as SDL stretching it did.
TEST(SdlRenderDeviceTest, SmallPicturesWithATintThatKeepsChangingAreCopied1To1) {
    const Sprite sprite = HalvesSprite(16, 16, kRed, kGreen);
    const Color tints[2] = {Color(1, 1, 1, 0.7f), Color(1, 0.5f, 1, 0.9f)};
    Frame f;
    SdlDrawLog log;
    f.device->RecordInto(&log);
    std::vector<std::vector<std::uint32_t>> frames;
    for (int i = 0; i < 4; ++i) {
        f.device->BeginFrame(Color(0, 0, 1));
        QuadDraw q = Upright(sprite, {20.3f, 30.6f, 41, 23}, true);
        q.color = tints[i % 2];
        f.device->DrawQuad(q);
        f.device->EndFrame();
        f.Read();
        frames.push_back(f.px);
    }
    for (const SdlDrawLog::Op& op : log.ops)
        if (const auto* copy = std::get_if<SdlDrawLog::Copy>(&op)) {
            EXPECT_EQ(copy->source[2], static_cast<int>(copy->dst[2]));
            EXPECT_EQ(copy->source[3], static_cast<int>(copy->dst[3]));
            EXPECT_EQ(copy->flip, 0);
        }
    // The first frame is SDL stretching, mirroring and tinting; the third has the same tint.
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x)
            for (int shift : {0, 8, 16}) {
                const std::size_t i = static_cast<std::size_t>(y) * f.w + x;
                const int a = frames[0][i] >> shift & 0xff, b = frames[2][i] >> shift & 0xff;
                // The edge columns may land a pixel apart.
                const bool edge = x == 20 || x == 21 || x == 60 || x == 61 || y == 30 || y == 31 || y == 53 || y == 54;
                if (!edge) {
                    ASSERT_LE(std::abs(a - b), 3) << x << "," << y;
                }
            }
    EXPECT_NEAR(static_cast<int>(At(frames[2], f.w, 25, 40) >> 8 & 0xff), 179, 3);  // mirrored: green on the left
    EXPECT_NEAR(static_cast<int>(At(frames[3], f.w, 25, 40) >> 8 & 0xff), 115, 3);  // the other tint, half green
}

// The clear waits for the first draw, and is left out only when that draw replaces every
// pixel of the frame.
TEST(SdlRenderDeviceTest, TheClearIsLeftOutUnderAnOpaquePictureCoveringTheFrame) {
    const Sprite opaque = HalvesSprite(200, 100, kRed, kGreen);
    Sprite seeThrough = HalvesSprite(200, 100, kRed, kGreen);
    for (std::uint32_t& p : seeThrough.pixels) p = (p & 0x00ffffffu) | 0x80000000u;
    const std::uint32_t blue = Rgba(0, 0, 255);
    const struct {
        const char* what;
        const Sprite* sprite;
        Rect dst, clip;  // clip empty: none
        bool cleared;
        int x, y;
        std::uint32_t expected;
    } cases[] = {
        {"nothing drawn", nullptr, {}, {}, true, 100, 50, blue},
        {"opaque over all", &opaque, {0, 0, 200, 100}, {}, false, 150, 50, kGreen},
        {"opaque past every edge", &opaque, {-20, -10, 240, 120}, {}, false, 10, 50, kRed},
        {"opaque over part", &opaque, {0, 0, 200, 50}, {}, true, 100, 75, blue},
        {"see-through over all", &seeThrough, {0, 0, 200, 100}, {}, true, 150, 50, Rgba(0, 128, 127)},
        {"opaque inside a clip", &opaque, {0, 0, 200, 100}, {0, 0, 100, 100}, true, 150, 50, blue},
    };
    for (const auto& c : cases) {
        Frame f;
        SdlDrawLog log;
        f.device->RecordInto(&log);
        f.device->BeginFrame(Color(0, 0, 1));
        if (!c.clip.Empty()) f.device->PushClip(c.clip);
        if (c.sprite) f.device->DrawQuad(Upright(*c.sprite, c.dst));
        f.device->EndFrame();
        f.Read();
        const bool cleared = std::any_of(log.ops.begin(), log.ops.end(), [](const SdlDrawLog::Op& op) {
            return std::holds_alternative<SdlDrawLog::Clear>(op);
        });
        EXPECT_EQ(cleared, c.cleared) << c.what;
        const std::uint32_t got = At(f.px, f.w, c.x, c.y);
        for (int shift : {0, 8, 16})
            EXPECT_NEAR(static_cast<int>(got >> shift & 0xff), static_cast<int>(c.expected >> shift & 0xff), 2) << c.what;
    }
}

TEST(SdlRenderDeviceTest, RotatedPlainRectangleAndPolygonAndLine) {
    Frame f;
    f.device->BeginFrame(Color::Black());
    QuadDraw q;
    q.position = {50, 50};
    q.size = {80, 10};
    q.rotation = 90;  // now tall and thin
    q.color = Color(1, 0, 0);
    f.device->DrawQuad(q);
    const Vec2 triangle[3] = {{120, 10}, {190, 10}, {120, 80}};
    f.device->FillPolygon(triangle, Color(0, 1, 0));
    f.device->DrawLine({100, 95}, {190, 95}, 4, Color(0, 0, 1));
    f.device->EndFrame();
    f.Read();
    EXPECT_EQ(At(f.px, f.w, 50, 15), kRed);
    EXPECT_EQ(At(f.px, f.w, 80, 50), Rgba(0, 0, 0));
    EXPECT_EQ(At(f.px, f.w, 130, 20), kGreen);
    EXPECT_EQ(At(f.px, f.w, 180, 70), Rgba(0, 0, 0));
    EXPECT_EQ(At(f.px, f.w, 150, 95), kBlue);
    EXPECT_EQ(f.device->Stats().drawCalls, 3);
}

// Drawn as a fill, a plain upright rectangle covers the pixels its two triangles covered (the
// software renderer's rule: from the whole pixel it starts in, as many as it is wide); an
// opaque one replaces what is under it and a see-through one mixes with it.
TEST(SdlRenderDeviceTest, PlainUprightRectanglesCoverThePixelsTheirTrianglesDid) {
    Frame f;
    f.device->BeginFrame(Color(0, 0, 1));
    const Vec2 opaque[4] = {{10.5f, 20.2f}, {30.4f, 20.2f}, {30.4f, 40.6f}, {10.5f, 40.6f}};
    f.device->DrawCorners(nullptr, opaque, Color(1, 0, 0));
    const Vec2 seeThrough[4] = {{100, 20}, {140, 20}, {140, 60}, {100, 60}};
    f.device->DrawCorners(nullptr, seeThrough, Color(1, 0, 0, 0.5f));
    f.device->EndFrame();
    f.Read();
    const struct {
        int x, y;
        bool red;
    } pixels[] = {{10, 30, true}, {9, 30, false}, {28, 30, true}, {29, 30, false},
                  {20, 20, true}, {20, 19, false}, {20, 39, true}, {20, 40, false}};
    for (const auto& p : pixels)
        EXPECT_EQ(At(f.px, f.w, p.x, p.y), p.red ? kRed : kBlue) << p.x << "," << p.y;
    const std::uint32_t mixed = At(f.px, f.w, 120, 40);
    EXPECT_NE(mixed, kRed);
    EXPECT_NE(mixed, kBlue);
    EXPECT_NEAR(static_cast<int>(mixed & 0xff), 128, 2);  // half the red
}

TEST(SdlRenderDeviceTest, TextIsMeasuredAndDrawnInItsColour) {
    Frame f;
    Vec2 size = f.device->MeasureText("Wäll", 40);
    EXPECT_GT(size.x, 60);
    EXPECT_GT(size.y, 35);
    EXPECT_GT(f.device->MeasureText("Wäll", 40, true).x, size.x) << "bold is wider";
    f.device->BeginFrame(Color::Black());
    TextDraw t;
    t.text = "Wäll";
    t.pixelSize = 40;
    t.position = {100, 50};
    t.pivot = {0.5f, 0.5f};
    t.color = Color(0, 1, 0);
    f.device->DrawText(t);
    f.device->EndFrame();
    f.Read();
    int green = 0, outside = 0;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            bool lit = (At(f.px, f.w, x, y) & 0x00ff00u) > 0x008000u;
            bool inBox = std::abs(x - 100) <= size.x / 2 + 1 && std::abs(y - 50) <= size.y / 2 + 1;
            green += lit && inBox;
            outside += lit && !inBox;
        }
    EXPECT_GT(green, 100);
    EXPECT_EQ(outside, 0);
}

TEST(SdlRenderDeviceTest, TextStillWorksAfterAnotherDeviceWithFontsGoesAway) {
    Frame f;
    const Vec2 before = f.device->MeasureText("Brightkeep", 30);
    {
        NullRenderDevice other;
        EXPECT_EQ(other.MeasureText("Brightkeep", 30), before);
    }
    EXPECT_EQ(f.device->MeasureText("Brightkeep", 30), before);
    EXPECT_GT(before.x, 100);
}

}  // namespace
}  // namespace eng
