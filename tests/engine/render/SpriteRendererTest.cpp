/*
 * Renders one small sprite through the scene's own renderer into an offscreen frame and checks the
 * colour of single pixels. The first test runs a table of placements: each row changes the parent,
 * object or sprite renderer, then names a point and the colour due there. The second checks how a
 * tint combines with the picture. In both, the frame must be rendered, then read back, before a
 * pixel is asked for.
 */
#include "engine/render/SpriteRenderer.h"

#include <functional>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/render/SceneRenderer.h"

namespace eng {
namespace {

using namespace eng::test;

// Left half red, right half green, top quarter blue: 100 x 40 units.
struct Placement {
    const char* name;
    std::function<void(Object& parent, Object& obj, SpriteRenderer& sr)> setup;
    // In world units, not sprite units: with the parent at (200, 100) and scaled by 2, the
    // sprite's own (35, 0) is probed at (270, 100).
    Vec2 probe;
    std::uint32_t expected;
};

TEST(SpriteRendererTest, FlippedTurnedAndParentedSpritesLandWhereExpected) {
    // Declared outside the loop so that it outlives every scene given its address.
    const Sprite sprite = HalvesSprite(100, 40, kRed, kGreen, kBlue);
    const std::uint32_t black = Rgba(0, 0, 0);
    // A turn of 90 is counterclockwise: the sprite's (30, 0) lands on (0, 30) and its top (0, 17)
    // on (-17, 0). With the pivot at bottom-left the sprite spans 0 to 100 by 0 to 40, so (90, 5)
    // is green.
    const Placement cases[] = {
        {"plain left", [](Object&, Object&, SpriteRenderer&) {}, {-30, 0}, kRed},
        {"plain right", [](Object&, Object&, SpriteRenderer&) {}, {30, 0}, kGreen},
        {"plain top", [](Object&, Object&, SpriteRenderer&) {}, {0, 17}, kBlue},
        {"outside", [](Object&, Object&, SpriteRenderer&) {}, {0, 25}, black},
        {"flipX left", [](Object&, Object&, SpriteRenderer& s) { s.SetFlipX(true); }, {-30, 0}, kGreen},
        {"flipY top is bottom", [](Object&, Object&, SpriteRenderer& s) { s.SetFlipY(true); }, {0, -17}, kBlue},
        {"mirrored scale", [](Object&, Object& o, SpriteRenderer&) { o.SetLocalScale({-1, 1, 1}); }, {-30, 0}, kGreen},
        {"mirrored by y 180", [](Object&, Object& o, SpriteRenderer&) { o.SetLocalEulerAngles({0, 180, 0}); }, {30, 0}, kRed},
        {"turned 90: right side up", [](Object&, Object& o, SpriteRenderer&) { o.SetLocalEulerAngles({0, 0, 90}); }, {0, 30}, kGreen},
        {"turned 90: top to the left", [](Object&, Object& o, SpriteRenderer&) { o.SetLocalEulerAngles({0, 0, 90}); }, {-17, 0}, kBlue},
        {"parent moved and scaled", [](Object& p, Object&, SpriteRenderer&) { p.SetLocalPosition({200, 100, 0}); p.SetLocalScale({2, 2, 1}); }, {200 + 70, 100}, kGreen},
        {"parent turned, child flipped", [](Object& p, Object&, SpriteRenderer& s) { p.SetLocalEulerAngles({0, 0, 90}); s.SetFlipX(true); }, {0, 30}, kRed},
        {"pivot bottom-left", [](Object&, Object&, SpriteRenderer& s) { s.SetPivot({0, 0}); }, {90, 5}, kGreen},
        {"pivot bottom-left, nothing below", [](Object&, Object&, SpriteRenderer& s) { s.SetPivot({0, 0}); }, {10, -5}, black},
        {"size override", [](Object&, Object&, SpriteRenderer& s) { s.SetSize({200, 40}); }, {-90, 0}, kRed},
    };
    for (const auto& c : cases) {
        // A new scene for each row keeps one row's transforms out of the next.
        Scene scene;
        AddCamera(scene, 360);
        Object* parent = scene.CreateObject("Parent");
        Object* obj = scene.CreateObject("Sprite", parent);
        auto* sr = obj->AddComponent<SpriteRenderer>();
        sr->SetSprite(&sprite);
        c.setup(*parent, *obj, *sr);
        OffscreenFrame frame;
        ASSERT_TRUE(frame.device);
        scene.Get<SceneRenderer>().Render(*frame.device);
        ASSERT_TRUE(frame.Read());
        EXPECT_EQ(frame.At(c.probe), c.expected) << c.name;
    }
}

TEST(SpriteRendererTest, TintAndAlphaMultiplyThePicture) {
    // Both halves are white, so the seam at the centre doesn't matter to the probe.
    const Sprite sprite = HalvesSprite(100, 40, kWhite, kWhite);
    Scene scene;
    AddCamera(scene, 360);
    auto* sr = scene.CreateObject("Sprite")->AddComponent<SpriteRenderer>();
    sr->SetSprite(&sprite);
    sr->SetTint(Color(1, 0, 0, 0.5f));
    OffscreenFrame frame;
    scene.Get<SceneRenderer>().Render(*frame.device);
    ASSERT_TRUE(frame.Read());
    std::uint32_t p = frame.At({0, 0});
    // Red is the low byte; 255 * 0.5 is 127.5, so the tolerance allows either rounding.
    EXPECT_NEAR(static_cast<int>(p & 0xff), 128, 2);        // half red over black
    EXPECT_EQ((p >> 8) & 0xff, 0u);
    EXPECT_EQ((p >> 16) & 0xff, 0u);
}

}  // namespace
}  // namespace eng
