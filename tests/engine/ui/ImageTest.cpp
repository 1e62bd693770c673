/*
 * Draws images through the scene renderer and checks what reaches the device. Most tests use a
 * NullRenderDevice, which keeps the vertices, sprite and clip of each draw, so positions and
 * texture coordinates can be compared as numbers. One test renders offscreen with SDL and reads
 * the pixels back, since gaps and overlaps between sliced pieces show only after rasterising. In
 * each of them the scene runs a frame before it is rendered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/assets/Sprite.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SdlRenderDevice.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using eng::FillMethod;
using eng::FillOrigin;
using eng::Image;
using eng::NullRenderDevice;

namespace {

// Pixel area covered by the triangles one frame drew.
float DrawnArea(const NullRenderDevice& device) {
    // Adds half the cross product of two edges for each group of three vertices. The absolute
    // value makes the winding irrelevant, and an area drawn twice counts twice, so an overlap
    // raises the sum.
    float area = 0;
    for (auto& r : device.Records()) {
        for (std::size_t i = 0; i + 2 < r.vertices.size(); i += 3) {
            eng::Vec2 a = r.vertices[i].position, b = r.vertices[i + 1].position, c = r.vertices[i + 2].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

// One image of 200 x 100 units centred at (100, 50) on a canvas drawn at one pixel a unit. Canvas
// y points up and screen y down, so its centre is at pixel (1060, 490).
struct DrawnImage {
    UiTestScene ui{{1920, 1080}};
    NullRenderDevice device{{1920, 1080}};
    Image* image;
    DrawnImage() { image = ui.Box("Ring", nullptr, {100, 50}, {200, 100})->GetComponent<Image>(); }
    void Draw() {
        ui.Frame();
        ui.scene.Get<eng::SceneRenderer>().Render(device);
    }
};

// A panel sprite of one raster pixel a unit: corners red, edges green, centre blue.
eng::Sprite PanelSprite(int w, int h, int border) {
    eng::Sprite s{"Panel", static_cast<float>(w), static_cast<float>(h), w, h, {}};
    s.pixels.resize(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Counts the axes on which the pixel lies in the border: 2 makes it a corner, 1 an
            // edge, 0 the centre. The colours below have red in the lowest byte.
            int outside = (x < border || x >= w - border) + (y < border || y >= h - border);
            s.pixels[static_cast<std::size_t>(y) * w + x] = outside == 2 ? 0xff0000ffu : outside ? 0xff00ff00u : 0xffff0000u;
        }
    return s;
}

}  // namespace

TEST(Image, SlicedDrawsAsASimpleImageDoesForTintGroupsAndMasks) {
    eng::Sprite panel = PanelSprite(60, 40, 8);
    for (auto type : {eng::ImageType::Simple, eng::ImageType::Sliced}) {
        UiTestScene ui;
        NullRenderDevice device{{1920, 1080}};
        eng::Object* mask = ui.Box("Mask", nullptr, {0, 0}, {300, 300});
        mask->AddComponent<eng::RectMask>();
        mask->AddComponent<eng::CanvasGroup>()->Alpha = 0.5f;
        // Fully transparent, so the mask's own image adds no draw and the single record expected
        // below is the panel's.
        mask->GetComponent<Image>()->SetColor(eng::Color(0, 0, 0, 0));
        auto* image = ui.Box("Panel", mask, {0, 0}, {600, 200})->GetComponent<Image>();
        image->SetSprite(&panel);
        image->Type = type;
        image->Border = {8, 8, 8, 8};
        image->SetColor(eng::Color(1, 0.5f, 0.25f, 0.8f));
        ui.Frame();
        ui.scene.Get<eng::SceneRenderer>().Render(device);
        ASSERT_EQ(device.Records().size(), 1u) << "type " << static_cast<int>(type);
        auto& r = device.Records()[0];
        EXPECT_EQ(r.sprite, &panel);
        // The mask is centred on the screen, so its clip starts 150 pixels left of and above (960,
        // 540).
        EXPECT_EQ(r.clip, (eng::Rect{960 - 150, 540 - 150, 300, 300}));
        // The whole panel, though the mask is only 300 wide: the geometry is not cut, the clip
        // rectangle alone limits what is seen.
        EXPECT_NEAR(DrawnArea(device), 600 * 200, 1);
        for (auto& v : r.vertices) {
            EXPECT_EQ(v.color.r, 1);
            EXPECT_EQ(v.color.g, 0.5f);
            // The image's alpha of 0.8 times the group's 0.5; the group leaves the colour channels
            // as they are.
            EXPECT_NEAR(v.color.a, 0.4f, 1e-6f);
        }
    }
}

TEST(Image, SlicedCornersAreTheSpritesCornersRightWayUp) {
    eng::Sprite panel = PanelSprite(600, 400, 32);
    DrawnImage d;
    d.image->SetSprite(&panel);
    d.image->Type = eng::ImageType::Sliced;
    d.image->Border = {32, 32, 32, 32};
    d.image->GetComponent<eng::RectTransform>()->SetSize({1200, 300});
    d.Draw();
    ASSERT_EQ(d.device.Records().size(), 1u);
    // The screen's top-left corner of the panel shows the sprite's top-left texel, and the
    // point 32 units in on both axes the sprite's point 32 texels in.
    const eng::Vec2 topLeft{960 + 100 - 600, 540 - 50 - 150};
    auto at = [](eng::Vec2 a, eng::Vec2 b) { return (a - b).Length() < 1e-3f; };
    // The checks in the loop run only for vertices found at these two points, so without the flags
    // a panel drawn elsewhere would pass.
    bool sawCorner = false, sawInner = false;
    for (auto& v : d.device.Records()[0].vertices) {
        if (at(v.position, topLeft)) {
            sawCorner = true;
            EXPECT_NEAR(v.uv.x, 0, 1e-6f);
            EXPECT_NEAR(v.uv.y, 0, 1e-6f);
        }
        if (at(v.position, topLeft + eng::Vec2{32, 32})) {
            sawInner = true;
            EXPECT_NEAR(v.uv.x, 32.0f / 600, 1e-6f);
            EXPECT_NEAR(v.uv.y, 32.0f / 400, 1e-6f);
        }
    }
    EXPECT_TRUE(sawCorner);
    EXPECT_TRUE(sawInner);
}

TEST(Image, SlicedPanelOnScreenKeepsItsCornersAndLeavesNoSeams) {
    eng::Sprite panel = PanelSprite(600, 400, 32);
    // One pixel a unit, and two thirds of one, where the pieces meet between pixels.
    for (int width : {1920, 1280}) {
        const int height = width * 9 / 16;
        // At 1280 wide a unit is two thirds of a pixel and a 32 unit corner is 21.33 pixels, so
        // the pieces meet inside a pixel.
        const float ppu = width / 1920.0f;
        UiTestScene ui{{static_cast<float>(width), static_cast<float>(height)}};
        auto device = eng::SdlRenderDevice::Offscreen(width, height);
        ASSERT_TRUE(device);
        auto* image = ui.Box("Panel", nullptr, {0, 0}, {1200, 300})->GetComponent<Image>();
        image->SetSprite(&panel);
        image->Type = eng::ImageType::Sliced;
        image->Border = {32, 32, 32, 32};
        // Half alpha over black: a gap shows black, an overlap brighter than the rest.
        image->SetColor(eng::Color(1, 1, 1, 0.5f));
        ui.Frame();
        ui.scene.Get<eng::SceneRenderer>().Render(*device);
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        ASSERT_TRUE(device->ReadPixels(px, w, h));
        auto channel = [&](int x, int y, int c) {
            return static_cast<int>(px[static_cast<std::size_t>(y) * w + x] >> (8 * c) & 0xff);
        };
        auto sum = [&](int x, int y) { return channel(x, y, 0) + channel(x, y, 1) + channel(x, y, 2); };
        const int left = static_cast<int>(std::ceil(width / 2 - 600 * ppu)), right = width - left;
        const int top = static_cast<int>(std::ceil(height / 2 - 150 * ppu)), bottom = height - top;
        int seams = 0;
        // Every colour of the panel has one full channel, so half alpha over black gives a sum of
        // about 128 wherever a pixel is covered once. A gap gives 0 and a second layer of the same
        // colour about 191, both outside 120 to 136.
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) seams += sum(x, y) < 120 || sum(x, y) > 136;
        EXPECT_EQ(seams, 0) << width;
        // Red (corner) pixels along the top row and down the left column: 32 units at each end.
        auto red = [&](int x, int y) { return channel(x, y, 0) > 64; };
        int acrossTop = 0, downLeft = 0;
        // Looks one row in from the edge, where both corners cross: 2 * 32 units make 64 pixels at
        // full size and about 43 at two thirds. The tolerance of 2 allows for the partly covered
        // pixels.
        for (int x = left; x < right; ++x) acrossTop += red(x, top + 1);
        for (int y = top; y < bottom; ++y) downLeft += red(left + 1, y);
        EXPECT_NEAR(acrossTop, 64 * ppu, 2) << width;
        EXPECT_NEAR(downLeft, 64 * ppu, 2) << width;
        EXPECT_FALSE(red(width / 2, height / 2)) << width;
        // Just outside the left edge the screen is still black, so the panel was not widened to
        // hide its seams.
        EXPECT_EQ(sum(left - 2, height / 2), 0) << width;
    }
}

TEST(Image, RadialFillOfAQuarterCoversAQuarter) {
    DrawnImage d;
    d.image->Type = eng::ImageType::Filled;
    d.image->Method = FillMethod::Radial360;
    d.image->Origin = FillOrigin::Top;
    d.image->SetFillAmount(0.25f);
    d.Draw();
    // The box is twice as wide as it is high, yet a quarter sweep still shows a quarter of it,
    // 5000 pixels.
    EXPECT_NEAR(DrawnArea(d.device), 200 * 100 / 4.0f, 1);
    d.image->SetFillAmount(1);
    d.Draw();
    // 20000 and not 25000: the records hold the latest frame only, so an image can be drawn again
    // and measured afresh.
    EXPECT_NEAR(DrawnArea(d.device), 200 * 100, 1);
    d.image->SetFillAmount(0);
    d.Draw();
    EXPECT_EQ(DrawnArea(d.device), 0);
}

TEST(Image, HorizontalFillShowsThatShareOfTheSprite) {
    eng::Sprite bar{"Bar", 200, 100, 20, 10, std::vector<std::uint32_t>(200, 0xffffffff)};
    DrawnImage d;
    d.image->SetSprite(&bar);
    d.image->Type = eng::ImageType::Filled;
    d.image->Method = FillMethod::Horizontal;
    d.image->Origin = FillOrigin::Right;
    d.image->SetFillAmount(0.75f);
    d.Draw();
    // The sprite's raster is 20 x 10 while the box is 200 x 100 pixels; the area follows the box.
    EXPECT_NEAR(DrawnArea(d.device), 200 * 100 * 0.75f, 1);
    ASSERT_EQ(d.device.Records().size(), 1u);
    auto& r = d.device.Records()[0];
    EXPECT_EQ(r.sprite, &bar);
    // Filled from the right: the left quarter of the sprite is cut off, on screen and in texture.
    float minX = 1e9f, minU = 1e9f;
    for (auto& v : r.vertices) minX = std::min(minX, v.position.x), minU = std::min(minU, v.uv.x);
    // The box spans 960 to 1160 on screen, and the quarter cut off on the left is 50 pixels, so
    // drawing begins at 1010.
    EXPECT_NEAR(minX, 960 + 100 - 100 + 50, 1e-2f);
    EXPECT_NEAR(minU, 0.25f, 1e-5f);
}

TEST(Image, PreserveAspectAndNativeSize) {
    eng::Sprite icon{"Icon", 64, 32, 64, 32, std::vector<std::uint32_t>(64 * 32, 0)};
    DrawnImage d;
    d.image->SetSprite(&icon);
    d.image->PreserveAspect = true;
    // The sprite is 2:1 like the box, so keeping the aspect changes nothing yet. The rectangle is
    // relative to the box's centre.
    EXPECT_EQ(d.image->DrawRect(), (eng::Rect{-100, -50, 200, 100}));
    d.image->GetComponent<eng::RectTransform>()->SetSize({200, 200});
    // In the square box the width is the limit: 200 x 100, with 50 units left empty above and
    // below.
    EXPECT_EQ(d.image->DrawRect(), (eng::Rect{-100, -50, 200, 100}));
    d.image->SetNativeSize();
    // Takes the sprite's size in units, and so replaces the 200 x 200 set above.
    EXPECT_EQ(d.image->GetComponent<eng::RectTransform>()->Size(), (eng::Vec2{64, 32}));
}
