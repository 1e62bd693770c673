#include "engine/render/SdlRenderDevice.h"

#include <filesystem>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/NullRenderDevice.h"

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
    auto file = std::filesystem::temp_directory_path() / "brightkeep-render-test" / "shot.png";
    std::filesystem::remove(file);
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
