#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/assets/Sprite.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"

using eng::FillMethod;
using eng::FillOrigin;
using eng::Image;
using eng::NullRenderDevice;

namespace {

// Pixel area covered by the triangles one frame drew.
float DrawnArea(const NullRenderDevice& device) {
    float area = 0;
    for (auto& r : device.Records()) {
        for (std::size_t i = 0; i + 2 < r.vertices.size(); i += 3) {
            eng::Vec2 a = r.vertices[i].position, b = r.vertices[i + 1].position, c = r.vertices[i + 2].position;
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
    }
    return area;
}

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

}  // namespace

TEST(Image, RadialFillOfAQuarterCoversAQuarter) {
    DrawnImage d;
    d.image->Type = eng::ImageType::Filled;
    d.image->Method = FillMethod::Radial360;
    d.image->Origin = FillOrigin::Top;
    d.image->SetFillAmount(0.25f);
    d.Draw();
    EXPECT_NEAR(DrawnArea(d.device), 200 * 100 / 4.0f, 1);
    d.image->SetFillAmount(1);
    d.Draw();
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
    EXPECT_NEAR(DrawnArea(d.device), 200 * 100 * 0.75f, 1);
    ASSERT_EQ(d.device.Records().size(), 1u);
    auto& r = d.device.Records()[0];
    EXPECT_EQ(r.sprite, &bar);
    // Filled from the right: the left quarter of the sprite is cut off, on screen and in texture.
    float minX = 1e9f, minU = 1e9f;
    for (auto& v : r.vertices) minX = std::min(minX, v.position.x), minU = std::min(minU, v.uv.x);
    EXPECT_NEAR(minX, 960 + 100 - 100 + 50, 1e-2f);
    EXPECT_NEAR(minU, 0.25f, 1e-5f);
}

TEST(Image, PreserveAspectAndNativeSize) {
    eng::Sprite icon{"Icon", 64, 32, 64, 32, std::vector<std::uint32_t>(64 * 32, 0)};
    DrawnImage d;
    d.image->SetSprite(&icon);
    d.image->PreserveAspect = true;
    EXPECT_EQ(d.image->DrawRect(), (eng::Rect{-100, -50, 200, 100}));
    d.image->GetComponent<eng::RectTransform>()->SetSize({200, 200});
    EXPECT_EQ(d.image->DrawRect(), (eng::Rect{-100, -50, 200, 100}));
    d.image->SetNativeSize();
    EXPECT_EQ(d.image->GetComponent<eng::RectTransform>()->Size(), (eng::Vec2{64, 32}));
}
