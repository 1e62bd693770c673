/*
 * Checks where UI elements end up on canvases of different shapes, by building small scenes and
 * comparing positions and sizes in canvas units. Those units start at the centre of the visible
 * canvas with y pointing up, so the top-right corner of a 1920 x 1080 canvas is (960, 540).
 * Placement is measured with CanvasRect and compared by ExpectRect, while other checks read the
 * canvas, the object or its RectTransform directly. A new screen size or a move made through the
 * object is followed by a frame before anything is read, whereas sizes changed through
 * RectTransform setters are read back at once.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "UiTestScene.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;

namespace {

// The element's rectangle in canvas units.
Rect CanvasRect(UiTestScene& ui, eng::Object* o) {
    // Only two opposite corners are mapped to the canvas and the size is their difference, so the
    // result carries the scale of the parents but describes the element properly only while
    // nothing is rotated.
    Rect local = RectTransform::LocalRectOf(*o);
    Vec2 a = ui.canvas->FromLocal(*o, {local.x, local.y});
    Vec2 b = ui.canvas->FromLocal(*o, {local.x + local.w, local.y + local.h});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The label names the case in a failure message, since the same check runs for several elements
// and screens.
void ExpectRect(Rect got, Rect want, const std::string& label) {
    EXPECT_NEAR(got.x, want.x, 1e-3f) << label;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << label;
    EXPECT_NEAR(got.w, want.w, 1e-3f) << label;
    EXPECT_NEAR(got.h, want.h, 1e-3f) << label;
}

}  // namespace

// The canvas scales by the tighter of the two axes, so the 1920 x 1080 frame fits whole and the
// other axis gains room. For 1440 x 1080 the scale is min(0.75, 1) = 0.75, which leaves 1080 /
// 0.75 = 1440 units of height.
TEST(RectTransform, CanvasShowsTheWholeReferenceFrame) {
    const std::pair<Vec2, Vec2> cases[] = {
        {{1920, 1080}, {1920, 1080}}, {{2340, 1080}, {2340, 1080}}, {{1440, 1080}, {1920, 1440}},
        {{1280, 720}, {1920, 1080}},  {{960, 1080}, {1920, 2160}},
    };
    for (auto [screen, visible] : cases) {
        UiTestScene ui(screen);
        ui.Frame();
        EXPECT_NEAR(ui.canvas->VisibleSize().x, visible.x, 1e-2f) << screen.x << "x" << screen.y;
        EXPECT_NEAR(ui.canvas->VisibleSize().y, visible.y, 1e-2f) << screen.x << "x" << screen.y;
    }
}

TEST(RectTransform, AnchorsFollowTheScreenEdges) {
    struct Case {
        Vec2 screen;
        float halfW, halfH;  // half the visible canvas
    };
    // One screen of the reference shape, one wider that gains width, and one narrower that gains
    // height, so both half extents vary.
    const Case screens[] = {{{1920, 1080}, 960, 540}, {{2340, 1080}, 1170, 540}, {{1440, 1080}, 960, 720}};
    for (const Case& s : screens) {
        UiTestScene ui(s.screen);
        // Top-right corner, pivot on the corner, 10 in from both edges.
        auto* corner = ui.Element("Corner", nullptr, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
        // A bar along the bottom, 20 in from each side.
        auto* bar = ui.Element("Bar", nullptr, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {-40, 80});
        // Stretched over everything.
        auto* cover = ui.Element("Cover", nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
        ui.Frame();
        std::string label = std::to_string(int(s.screen.x)) + "x" + std::to_string(int(s.screen.y));
        // The pivot is the element's own top-right corner, so its lower-left corner is the 10 unit
        // inset plus the size away from the canvas corner: 10 + 100 = 110 across and 10 + 50 = 60
        // down.
        ExpectRect(CanvasRect(ui, corner), {s.halfW - 110, s.halfH - 60, 100, 50}, "corner " + label);
        // On a stretched axis SizeDelta is added to the span between the anchors, so -40 about a
        // centred pivot takes 20 off each side.
        ExpectRect(CanvasRect(ui, bar), {-s.halfW + 20, -s.halfH, 2 * s.halfW - 40, 80}, "bar " + label);
        ExpectRect(CanvasRect(ui, cover), {-s.halfW, -s.halfH, 2 * s.halfW, 2 * s.halfH}, "cover " + label);
    }
}

TEST(RectTransform, ResizingTheWindowRelaysOut) {
    UiTestScene ui({1920, 1080});
    auto* corner = ui.Element("Corner", nullptr, {0, 1}, {0, 1}, {0, 1}, {20, -20}, {100, 100});
    auto* child = ui.Element("Child", corner, {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    ui.Frame();
    // The corner box ends 20 + 100 = 120 units in from the left and top edges. The child is
    // centred on its bottom-right corner, hence the further 5, half its size.
    ExpectRect(CanvasRect(ui, child), {-960 + 120 - 5, 540 - 120 - 5, 10, 10}, "16:9");
    ui.input.SetScreenSize({1440, 1080});
    ui.Frame();
    // Only the half height changes, from 540 to 720, because 1440 x 1080 still shows 1920 units
    // across.
    ExpectRect(CanvasRect(ui, child), {-960 + 120 - 5, 720 - 120 - 5, 10, 10}, "4:3");
}

TEST(RectTransform, MovingTheObjectMovesTheAnchoredPosition) {
    UiTestScene ui({1920, 1080});
    auto* panel = ui.Element("Panel", nullptr, {1, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {-100, 0}, {100, 100});
    auto* rt = panel->GetComponent<RectTransform>();
    ui.Frame();
    // The anchor is the middle of the right edge at x = 960, and 960 - 100 = 860.
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 860);
    panel->SetLocalPosition({700, 30, 0});  // as a tween would
    ui.Frame();
    // The layout takes the move over as a new anchored position, 700 - 960 = -260, instead of
    // putting the panel back at 860.
    EXPECT_EQ(rt->AnchoredPosition(), (Vec2{-260, 30}));
    // The moved element keeps its distance to the right edge when the window widens.
    ui.input.SetScreenSize({2340, 1080});
    ui.Frame();
    EXPECT_FLOAT_EQ(panel->LocalPosition().x, 1170 - 260);
}

TEST(RectTransform, SizeSettersKeepTheAnchors) {
    UiTestScene ui({1920, 1080});
    // Both anchors lie on the left edge, so the width is SizeDelta.x itself, while the height is
    // the 1080 span plus SizeDelta.y.
    auto* fill = ui.Element("Fill", nullptr, {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {300, -20});
    auto* rt = fill->GetComponent<RectTransform>();
    rt->SetWidth(120);
    EXPECT_EQ(rt->Size(), (Vec2{120, 1060}));
    EXPECT_EQ(rt->SizeDelta(), (Vec2{120, -20}));
    rt->SetHeight(100);
    // The setter takes a final size and stores the difference from the anchor span, which is
    // negative here: 100 - 1080 = -980.
    EXPECT_EQ(rt->SizeDelta(), (Vec2{120, 100 - 1080}));
}

TEST(RectTransform, TemplateFieldsPlaceTheElement) {
    // Gold has both a transform position and an AnchoredPosition, while Icon has only a transform
    // position, so the two ways of placing an element are covered together.
    const char* text = R"({
      "name": "Hud",
      "components": [{"type": "Canvas", "SortingOrder": 3}],
      "children": [{
        "name": "Gold", "position": [5, 5, 0],
        "components": [
          {"type": "RectTransform", "AnchorMin": [0, 1], "AnchorMax": [0, 1], "Pivot": [0, 1],
           "AnchoredPosition": [30, -40], "SizeDelta": [200, 60]},
          {"type": "Image", "Color": "#ff0000", "Type": "Filled", "FillMethod": "Radial360", "FillAmount": 0.5},
          {"type": "Text", "Text": "<b>100</b>", "FontSize": 40, "Alignment": "MiddleRight"}],
        "children": [{
          "name": "Icon", "position": [-20, 0, 0],
          "components": [{"type": "RectTransform", "SizeDelta": [40, 40]}]}]
      }]})";
    eng::Template tmpl{"Hud", eng::ParseTemplateNode(nlohmann::json::parse(text), "Hud")};
    UiTestScene ui({1920, 1080});
    eng::Object* hud = ui.scene.Instantiate(tmpl);
    ui.Frame();
    EXPECT_EQ(hud->GetComponent<eng::Canvas>()->SortingOrder, 3);
    // The anchored position wins over the transform's position.
    eng::Object* gold = hud->Find("Gold");
    ExpectRect(CanvasRect(ui, gold), {-960 + 30, 540 - 40 - 60, 200, 60}, "gold");
    EXPECT_FLOAT_EQ(gold->GetComponent<eng::Image>()->FillAmount(), 0.5f);
    EXPECT_EQ(gold->GetComponent<eng::Image>()->GetColor(), eng::Color(1, 0, 0));
    EXPECT_EQ(gold->GetComponent<eng::Text>()->Alignment, eng::TextAnchor::MiddleRight);
    // Without an anchored position the transform places it: 20 left of its parent's pivot.
    eng::Object* icon = hud->Find("Gold/Icon");
    // Gold's pivot is its top-left corner at (-930, 500). Icon's centre lies 20 to the left of
    // that, and half its size of 40 comes off both axes.
    ExpectRect(CanvasRect(ui, icon), {-960 + 30 - 20 - 20, 540 - 40 - 20, 40, 40}, "icon");
    // The anchored position is measured from the centre of Gold, which is (100, -30) from Gold's
    // pivot, so (-20, 0) becomes (-120, 30).
    EXPECT_EQ(icon->GetComponent<RectTransform>()->AnchoredPosition(), (Vec2{-120, 30}));
}

// Sizes are kept between frames: each change that feeds them must reach every element below.
TEST(RectTransform, KeptSizesFollowEveryChangeBelowThem) {
    UiTestScene ui({1920, 1080});
    // A panel stretched over the left half, a bar stretched across it, an icon at the bar's end.
    auto* panel = ui.Element("Panel", nullptr, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    eng::Object* holder = ui.scene.CreateObject("Holder", panel);  // no rect transform of its own
    auto* bar = ui.Element("Bar", holder, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-20, 40});
    auto* other = ui.Element("Other", nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {300, 200});
    ui.Frame();
    // Reads the size afresh on each call, so a stale kept value would show up in the next check.
    auto width = [&] { return bar->GetComponent<RectTransform>()->Size().x; };
    // Holder has no rectangle, so the bar stretches across the panel above it: 1920 / 2 - 20 =
    // 940.
    EXPECT_NEAR(width(), 940, 1e-3f);

    // No frame runs between a setter and the next read, so the change has to reach the bar through
    // Holder by itself: 960 + 100 - 20 = 1040.
    panel->GetComponent<RectTransform>()->SetSizeDelta({100, 0});
    EXPECT_NEAR(width(), 1040, 1e-3f) << "the parent's size";
    panel->GetComponent<RectTransform>()->SetAnchorMax({1, 1});
    EXPECT_NEAR(width(), 2000, 1e-3f) << "the parent's anchors";
    ui.input.SetScreenSize({2340, 1080});
    ui.Frame();
    EXPECT_NEAR(width(), 2420, 1e-3f) << "the window";
    holder->SetParent(other, false);
    EXPECT_NEAR(width(), 280, 1e-3f) << "a new parent";
    other->GetComponent<RectTransform>()->SetWidth(500);
    EXPECT_NEAR(width(), 480, 1e-3f) << "the new parent's size";
    ui.scene.Destroy(other->GetComponent<RectTransform>());
    ui.scene.FlushDestroys();
    // With no rectangle left on Other, the bar measures against the canvas: 2340 - 20 = 2320.
    EXPECT_NEAR(width(), 2320, 1e-3f) << "the parent's rect transform gone: the canvas";
}

// A tween moves an element through its object: it shows where the tween put it.
TEST(RectTransform, MovesFromOutsideShowAfterTheLayout) {
    UiTestScene ui({1920, 1080});
    auto* box = ui.Box("Box", nullptr, {0, 0}, {100, 100});
    ui.Frame();
    // Several moves in a row show that the position written back by one layout does not override
    // the next move.
    for (float x : {10.0f, 20.0f, 30.0f}) {
        box->SetLocalPosition({x, 5, 0});
        ui.Frame();
        ExpectRect(CanvasRect(ui, box), {x - 50, -45, 100, 100}, "moved to " + std::to_string(x));
        EXPECT_NEAR(box->GetComponent<RectTransform>()->AnchoredPosition().x, x, 1e-3f);
    }
}
