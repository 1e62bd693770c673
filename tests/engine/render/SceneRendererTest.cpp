/*
 * Checks what the scene renderer draws, in which order and through which camera, mostly without a
 * real screen. A test builds a small scene, lets the renderer draw into a NullRenderDevice, then
 * reads back the records, counts and clear colour that the device kept. Camera choice is asked for
 * directly through MainCamera, often before and after a change, so that a stale answer would show.
 * Overlays and collider outlines are tested as additions to the same Render call.
 */
#include "engine/render/SceneRenderer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RenderTestSupport.h"
#include "engine/assets/Settings.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Overlay.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {
namespace {

using namespace eng::test;

// One sprite to place in the scene. Entries are created in list order, which also fixes their
// place in the tree when layer and order tie.
struct Entry {
    const char* name;
    const char* layer;
    int order;
    int depth = 0;  // 1: child of the entry before it
};

// Builds one object per entry, renders once and returns the sprite names in the order they were
// drawn. Each sprite carries its entry's name because a record leads back to the sprite, not to
// the object.
std::vector<std::string> DrawOrder(const std::vector<Entry>& entries) {
    Scene scene;
    // The list runs from back to front: a layer named earlier is drawn earlier, whatever its name.
    scene.Get<Settings>().SetJson({{"render", {{"sortingLayers", {"Background", "Default", "Front"}}}}});
    AddCamera(scene, 360);
    // The vector gets its full size at once and never grows, so the sprite addresses handed to the
    // renderers below stay valid.
    std::vector<Sprite> sprites(entries.size(), HalvesSprite(2, 2, kRed, kRed));
    Object* last = nullptr;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        sprites[i].name = entries[i].name;
        Object* o = scene.CreateObject(entries[i].name, entries[i].depth ? last : nullptr);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSprite(&sprites[i]);
        sr->SetSortingLayer(entries[i].layer);
        sr->SetOrderInLayer(entries[i].order);
        // Only roots are remembered, so several children in a row would be siblings under the same
        // root, not nested in each other.
        if (!entries[i].depth) last = o;
    }
    NullRenderDevice device;
    scene.Get<SceneRenderer>().Render(device);
    std::vector<std::string> names;
    for (auto& r : device.Records()) names.push_back(r.sprite->name);
    return names;
}

TEST(SceneRendererTest, LayerThenOrderThenTreeDecidesDrawOrder) {
    struct Case {
        const char* what;
        std::vector<Entry> entries;
        std::vector<std::string> expected;
    };
    // Most cases list their entries in a different order from the expected one, so creation order
    // alone would not pass. In the tie case the two orders agree on purpose: p, its child, then q.
    const Case cases[] = {
        {"layers from the settings", {{"front", "Front", 0}, {"bg", "Background", 0}, {"mid", "Default", 0}},
         {"bg", "mid", "front"}},
        {"layer beats order", {{"bgHigh", "Background", 100}, {"frontLow", "Front", -100}}, {"bgHigh", "frontLow"}},
        {"order within a layer", {{"b", "Default", 2}, {"a", "Default", 1}, {"c", "Default", 3}}, {"a", "b", "c"}},
        {"ties keep tree order, children after their parent, before the next root",
         {{"p", "Default", 0}, {"child", "Default", 0, 1}, {"q", "Default", 0}}, {"p", "child", "q"}},
        {"unknown layer draws as Default", {{"f", "Front", 0}, {"x", "Nowhere", 0}, {"b", "Background", 0}},
         {"b", "x", "f"}},
    };
    for (const auto& c : cases) EXPECT_EQ(DrawOrder(c.entries), c.expected) << c.what;
}

TEST(SceneRendererTest, SkipsDisabledRenderersAndInactiveObjects) {
    Scene scene;
    AddCamera(scene, 360);
    Sprite sprite = HalvesSprite(2, 2, kRed, kRed);
    auto add = [&](const char* name) {
        auto* sr = scene.CreateObject(name)->AddComponent<SpriteRenderer>();
        sr->SetSprite(&sprite);
        return sr;
    };
    add("shown");
    add("disabled")->SetEnabled(false);
    add("hidden")->GetObject()->SetActive(false);
    NullRenderDevice device;
    scene.Get<SceneRenderer>().Render(device);
    // Three objects share one visible sprite, so a count of 1 means that both the switched-off
    // component and the inactive object were left out.
    EXPECT_EQ(device.Stats().quads, 1);
}

// The cameras are remembered between frames: ones added, switched off, turned back on or
// destroyed after the first look must still count.
TEST(SceneRendererTest, TheMainCameraFollowsCamerasComingAndGoing) {
    Scene scene;
    SceneRenderer& renderer = scene.Get<SceneRenderer>();
    // Asking before any camera exists gives null, and this empty answer must not stick once the
    // first camera is added.
    EXPECT_EQ(renderer.MainCamera(), nullptr);
    Camera* first = AddCamera(scene, 100);
    EXPECT_EQ(renderer.MainCamera(), first);
    Camera* main = AddCamera(scene, 200);
    main->SetMain(true);
    EXPECT_EQ(renderer.MainCamera(), main);
    main->GetObject()->SetActive(false);
    EXPECT_EQ(renderer.MainCamera(), first);
    main->GetObject()->SetActive(true);
    EXPECT_EQ(renderer.MainCamera(), main);
    // The choice is checked before and after the next frame, so a destroyed camera has to drop out
    // as soon as Destroy is called and stay out once the frame has run.
    scene.Destroy(main->GetObject());
    EXPECT_EQ(renderer.MainCamera(), first) << "one going away this frame no longer draws";
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(renderer.MainCamera(), first);
}

// With no main camera the first in tree order draws, and the order can change without any
// camera being made: here the first moves below the second's object.
TEST(SceneRendererTest, TheFirstCameraInTreeOrderDrawsAfterTheTreeChanges) {
    Scene scene;
    Camera* first = AddCamera(scene, 100);
    Camera* second = AddCamera(scene, 200);
    SceneRenderer& renderer = scene.Get<SceneRenderer>();
    // Asked once before the move, so that there is an earlier answer to go stale. After SetParent
    // the tree reads second, then first beneath it, and neither is marked main.
    EXPECT_EQ(renderer.MainCamera(), first);
    first->GetObject()->SetParent(second->GetObject());
    EXPECT_EQ(renderer.MainCamera(), second);
}

TEST(SceneRendererTest, TheCameraMarkedMainDrawsElseTheFirstEnabledOne) {
    Scene scene;
    Camera* first = AddCamera(scene, 100, Color(1, 0, 0));
    Camera* second = AddCamera(scene, 200, Color(0, 1, 0));
    SceneRenderer& renderer = scene.Get<SceneRenderer>();
    EXPECT_EQ(renderer.MainCamera(), first);
    second->SetMain(true);
    EXPECT_EQ(renderer.MainCamera(), second);
    // A disabled camera is passed over even while it is marked main, so the choice falls back to
    // the first one.
    second->SetEnabled(false);
    EXPECT_EQ(renderer.MainCamera(), first);

    NullRenderDevice device;
    renderer.Render(device);
    // The two cameras differ in colour and half-height, so red and 100 show that both the clear
    // and the view come from the chosen camera.
    EXPECT_EQ(device.LastClear(), Color(1, 0, 0));
    EXPECT_FLOAT_EQ(renderer.WorldView(device.Size()).halfHeight, 100);
}

TEST(SceneRendererTest, OverlaysDrawAfterTheWorldByOrder) {
    struct Mark : Overlay {
        Mark(int order, std::vector<int>& log) : order(order), log(log) {}
        int OverlayOrder() const override { return order; }
        void DrawOverlay(RenderDevice& device) override {
            log.push_back(order);
            log.push_back(device.Stats().quads);  // the world is already drawn
        }
        int order;
        // A reference, so both marks write into the test's single list and their calls appear
        // there in the order they happened.
        std::vector<int>& log;
    };
    Scene scene;
    AddCamera(scene, 360);
    Sprite sprite = HalvesSprite(2, 2, kRed, kRed);
    scene.CreateObject("s")->AddComponent<SpriteRenderer>()->SetSprite(&sprite);
    std::vector<int> log;
    Mark high(5, log), low(-1, log);
    auto& renderer = scene.Get<SceneRenderer>();
    // Added in the opposite order to the one expected, so the result must come from OverlayOrder.
    renderer.AddOverlay(&high);
    renderer.AddOverlay(&low);
    NullRenderDevice device;
    renderer.Render(device);
    // The list holds pairs of order and quad count: -1 with 1 quad, then 5 with 1 quad. The second
    // render logs 1 again, not 2, so the count starts over with each render.
    EXPECT_EQ(log, (std::vector<int>{-1, 1, 5, 1}));
    renderer.RemoveOverlay(&low);
    log.clear();
    renderer.Render(device);
    EXPECT_EQ(log, (std::vector<int>{5, 1}));
}

TEST(SceneRendererTest, ColliderOutlinesOnlyWhenPhysicsDebugDrawIsOn) {
    Scene scene;
    AddCamera(scene, 360);
    auto* box = scene.CreateObject("Box")->AddComponent<Collider2D>();
    box->SetShape(ColliderShape::Box);
    box->SetSize({100, 50});
    NullRenderDevice device;
    auto& renderer = scene.Get<SceneRenderer>();
    renderer.Render(device);
    // The object has a collider and no sprite, so any draw call here could only come from an
    // outline.
    EXPECT_EQ(device.Stats().drawCalls, 0);

    scene.Get<PhysicsWorld>().SetDebugDraw(true);
    renderer.Render(device);
    ASSERT_EQ(device.Records().size(), 1u);
    // The start values lie far outside the screen, so the first vertex replaces both. The box is
    // centred at 640, which puts its sides at 590 and 690, give or take the line width.
    float minX = 1e9f, maxX = -1e9f;
    for (const Vertex& v : device.Records()[0].vertices) minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    EXPECT_NEAR(minX, 640 - 50, 2);  // the 100-unit box, one pixel a unit, line width included
    EXPECT_NEAR(maxX, 640 + 50, 2);
}

}  // namespace
}  // namespace eng
