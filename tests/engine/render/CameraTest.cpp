#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

using namespace eng::test;

std::uint32_t PixelAt(const std::vector<std::uint32_t>& pixels, int width, Vec2 p) {
    return pixels[static_cast<std::size_t>(p.y) * width + static_cast<std::size_t>(p.x)] | 0xff000000u;
}

// The screen fitter sets the half-height to half the visible reference height; the corners of
// the 1920 x 1080 reference frame must then land on the window's edges (the surplus on one axis).
TEST(CameraTest, HalfHeightMapsTheReferenceFrameToTheWindow) {
    struct Case {
        int width, height;
        float halfHeight;
        Vec2 topLeftPixel;  // where reference (-960, 540) lands
    };
    const Case cases[] = {
        {1280, 720, 540, {0, 0}},        // same shape: the frame fills the window
        {1440, 1080, 720, {0, 135}},     // taller: extra height above and below
        {1170, 540, 540, {105, 0}},      // wider: extra width on each side
    };
    const Sprite white = HalvesSprite(40, 40, kWhite, kWhite);
    for (const auto& c : cases) {
        Scene scene;
        AddCamera(scene, c.halfHeight);
        const Vec2 corners[4] = {{-960, 540}, {960, 540}, {960, -540}, {-960, -540}};
        for (Vec2 corner : corners) {
            auto* sr = scene.CreateObject("corner")->AddComponent<SpriteRenderer>();
            sr->SetSprite(&white);
            sr->GetObject()->SetLocalPosition(corner);
        }
        auto device = SdlRenderDevice::Offscreen(c.width, c.height);
        ASSERT_TRUE(device);
        scene.Get<SceneRenderer>().Render(*device);
        std::vector<std::uint32_t> pixels;
        int w = 0, h = 0;
        ASSERT_TRUE(device->ReadPixels(pixels, w, h));

        View view = scene.Get<SceneRenderer>().WorldView(device->Size());
        Vec2 tl = view.ToPixels({-960, 540});
        EXPECT_NEAR(tl.x, c.topLeftPixel.x, 0.5f) << c.width << "x" << c.height;
        EXPECT_NEAR(tl.y, c.topLeftPixel.y, 0.5f) << c.width << "x" << c.height;
        Vec2 br = view.ToPixels({960, -540});
        EXPECT_NEAR(br.x, c.width - c.topLeftPixel.x, 0.5f);
        EXPECT_NEAR(br.y, c.height - c.topLeftPixel.y, 0.5f);
        // Just inside each frame corner is white (the squares sit centred on the corners), the
        // centre is background.
        EXPECT_EQ(PixelAt(pixels, w, tl + Vec2{3, 3}), kWhite);
        EXPECT_EQ(PixelAt(pixels, w, br - Vec2{3, 3}), kWhite);
        EXPECT_EQ(PixelAt(pixels, w, {w / 2.0f, h / 2.0f}), Rgba(0, 0, 0));
        if (c.topLeftPixel.y > 2) {
            EXPECT_EQ(PixelAt(pixels, w, tl + Vec2{3, -40}), Rgba(0, 0, 0)) << "above the frame";
        }
    }
}

TEST(CameraTest, ScreenAndWorldPointsRoundTripThroughTheCameraPosition) {
    Scene scene;
    Camera* cam = AddCamera(scene, 540);
    cam->GetObject()->SetLocalPosition({100, -50, -10});  // a shake moves the camera
    const Vec2 screen{1920, 1080};
    EXPECT_EQ(cam->WorldToScreen({100, -50}, screen), Vec2(960, 540));
    Vec2 world = cam->ScreenToWorld({0, 0}, screen);
    EXPECT_NEAR(world.x, 100 - 960, 1e-3f);
    EXPECT_NEAR(world.y, -50 + 540, 1e-3f);
    Vec2 back = cam->WorldToScreen(world, screen);
    EXPECT_NEAR(back.x, 0, 1e-3f);
    EXPECT_NEAR(back.y, 0, 1e-3f);
}

}  // namespace
}  // namespace eng
