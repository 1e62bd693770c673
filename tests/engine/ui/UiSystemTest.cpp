#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestScene.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"

using eng::Button;
using eng::Object;
using eng::Vec2;

namespace {

// World code that acts on presses the UI did not take.
class WorldPointer : public eng::Component {
public:
    int presses = 0, held = 0, releases = 0;
    void Update() override {
        auto& input = GetScene().Get<eng::Input>();
        if (input.PointerOverUI()) return;
        presses += input.PointerDown();
        held += input.PointerHeld();
        releases += input.PointerUp();
    }
};

struct Clicks {
    int count = 0;
    void Watch(Object* o) { o->AddComponent<Button>()->Clicked.Connect([this] { ++count; }); }
};

// A vertical list: a 400 x 300 view with 1000 units of content pinned to its top.
struct ListScene : UiTestScene {
    Object* view = nullptr;
    Object* content = nullptr;
    eng::ScrollView* scroll = nullptr;
    ListScene() {
        view = Box("List", nullptr, {0, 0}, {400, 300});
        content = Element("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000}, false);
        scroll = view->AddComponent<eng::ScrollView>();
        scroll->Content = content->GetComponent<eng::RectTransform>();
        scroll->Horizontal = false;
        Frame();
    }
    float ContentY() { return content->GetComponent<eng::RectTransform>()->AnchoredPosition().y; }
};

}  // namespace

TEST(UiSystem, ScriptedPressAndReleaseClickAButton) {
    UiTestScene ui;
    Clicks clicks;
    auto* button = ui.Box("Button", nullptr, {300, -200}, {200, 80});
    clicks.Watch(button);
    ui.Press({300, -200});
    EXPECT_TRUE(button->GetComponent<Button>()->IsPressed());
    EXPECT_EQ(clicks.count, 0);  // a click waits for the release
    ui.Release({310, -190});
    EXPECT_EQ(clicks.count, 1);
    EXPECT_FALSE(button->GetComponent<Button>()->IsPressed());

    // Released elsewhere: no click. Pressed elsewhere: nothing.
    ui.Press({300, -200});
    ui.Move({-500, 300});
    ui.Release({-500, 300});
    ui.Drag({0, 0}, {300, -200}, 3);
    EXPECT_EQ(clicks.count, 1);
}

TEST(UiSystem, APressOnTheUiNeverReachesTheWorld) {
    UiTestScene ui;
    auto* world = ui.scene.CreateObject("Player")->AddComponent<WorldPointer>();
    ui.Box("Pause", nullptr, {-800, 450}, {120, 120});
    ui.Drag({-800, 450}, {200, 0}, 5);  // starts on the button, ends over the world
    EXPECT_EQ(world->presses + world->held + world->releases, 0);
    EXPECT_TRUE(ui.Ui().IsPointerOverUI());  // the release frame still belongs to the UI
    ui.Frame();
    EXPECT_FALSE(ui.Ui().IsPointerOverUI());

    ui.Drag({200, 0}, {-800, 450}, 5);  // starts in the world, ends on the button
    EXPECT_EQ(world->presses, 1);
    EXPECT_EQ(world->releases, 1);
    EXPECT_TRUE(ui.Ui().IsPointerOverUI());  // hovering over it still
}

TEST(UiSystem, HitTestingFollowsAnchorsOnEveryScreenShape) {
    struct Case {
        Vec2 screen;
        Vec2 corner;  // the top-right corner of the visible canvas
    };
    const Case cases[] = {{{1920, 1080}, {960, 540}}, {{2340, 1080}, {1170, 540}}, {{1440, 1080}, {960, 720}}};
    for (const Case& c : cases) {
        UiTestScene ui(c.screen);
        auto* close = ui.Element("Close", nullptr, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
        ui.Frame();
        std::string label = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y));
        auto hits = ui.Ui().RaycastAll(ui.Pixels(c.corner - Vec2{70, 70}));
        ASSERT_EQ(hits.size(), 1u) << label;
        EXPECT_EQ(hits[0]->GetObject(), close) << label;
        EXPECT_TRUE(ui.Ui().RaycastAll(ui.Pixels(c.corner - Vec2{10, 10})).empty()) << label;  // the margin
        // The pixel at the top-right corner of the window, less a 50 px margin, lies on it too.
        EXPECT_FALSE(ui.Ui().RaycastAll({c.screen.x - 50, 50}).empty()) << label;
    }
}

TEST(UiSystem, TopMostElementTakesThePress) {
    UiTestScene ui;
    auto* below = ui.Box("Below", nullptr, {0, 0}, {400, 400});
    auto* above = ui.Box("Above", nullptr, {0, 0}, {200, 200});
    ui.Frame();
    auto hits = ui.Ui().RaycastAll(ui.Pixels({0, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0]->GetObject(), above);  // later sibling draws on top
    EXPECT_EQ(hits[1]->GetObject(), below);

    // A canvas with a higher sorting order covers one earlier in the tree, and the reverse.
    Object* popupRoot = ui.scene.CreateObject("Popup");
    auto* popupCanvas = popupRoot->AddComponent<eng::Canvas>();
    auto* popup = ui.Element("Panel", popupRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50});
    ui.canvas->SortingOrder = 5;
    ui.Frame();
    EXPECT_EQ(ui.Ui().RaycastAll(ui.Pixels({0, 0}))[0]->GetObject(), above);
    popupCanvas->SortingOrder = 6;
    EXPECT_EQ(ui.Ui().RaycastAll(ui.Pixels({0, 0}))[0]->GetObject(), popup);
}

TEST(UiSystem, ElementsThatLetPressesThrough) {
    UiTestScene ui;
    auto* below = ui.Box("Below", nullptr, {0, 0}, {400, 400});
    auto* label = ui.Box("Label", nullptr, {0, 0}, {200, 200});
    auto* group = ui.Box("Group", nullptr, {0, 0}, {0, 0});  // an empty holder
    auto* faded = ui.Box("Faded", group, {0, 0}, {300, 300});
    auto* hidden = ui.Box("Hidden", nullptr, {0, 0}, {300, 300});
    auto* shrunk = ui.Box("Shrunk", nullptr, {0, 0}, {300, 300});
    label->GetComponent<eng::Image>()->SetRaycastTarget(false);
    group->GetComponent<eng::Image>()->SetRaycastTarget(false);
    group->AddComponent<eng::CanvasGroup>()->BlocksRaycasts = false;
    hidden->SetActive(false);
    shrunk->SetLocalScale({0, 0, 1});  // a pop-up before it opens
    ui.Frame();
    auto hits = ui.Ui().RaycastAll(ui.Pixels({0, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0]->GetObject(), below);
    // A fully transparent element still catches presses (an invisible blocker).
    group->GetComponent<eng::CanvasGroup>()->BlocksRaycasts = true;
    group->GetComponent<eng::CanvasGroup>()->Alpha = 0;
    EXPECT_EQ(ui.Ui().RaycastAll(ui.Pixels({0, 0}))[0]->GetObject(), faded);
}

TEST(UiSystem, DraggingAScrollViewMovesItsContent) {
    ListScene ui;
    ui.Drag({0, -100}, {0, 100}, 10);
    EXPECT_GT(ui.ContentY(), 150);  // the list followed the finger up (less the drag threshold)
    EXPECT_LT(ui.ContentY(), 201);
}

TEST(UiSystem, ADragThatStartsOnAButtonInsideScrollsAndDoesNotClick) {
    ListScene ui;
    Clicks clicks;
    auto* row = ui.Element("Row", ui.content, {0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-20, 100});
    clicks.Watch(row);
    ui.Frame();
    auto* button = row->GetComponent<Button>();

    ui.Press({0, 80});
    EXPECT_TRUE(button->IsPressed());
    ui.Move({0, 100});
    ui.Move({0, 160});
    EXPECT_FALSE(button->IsPressed());  // it let go once the press became a drag
    EXPECT_TRUE(ui.scroll->IsDragging());
    ui.Release({0, 160});
    EXPECT_EQ(clicks.count, 0);
    EXPECT_GT(ui.ContentY(), 60);

    // A wobble below the threshold is still a tap on the row.
    ui.scroll->StopMovement();
    float rest = ui.ContentY();
    ui.Press({0, 120});
    ui.Move({4, 123});
    ui.Release({4, 123});
    EXPECT_EQ(clicks.count, 1);
    EXPECT_NEAR(ui.ContentY(), rest, 1e-3f);
}

TEST(UiSystem, ContentScrolledOutOfTheViewportIsNotHit) {
    ListScene ui;
    ui.Box("Behind", nullptr, {0, 0}, {1000, 1000});
    ui.view->SetAsLastSibling();
    auto* far = ui.Element("FarRow", ui.content, {0, 1}, {1, 1}, {0.5f, 1}, {0, -400}, {0, 100});
    ui.Frame();
    // The row hangs 400 below the list's top edge (y = 150), under the 300-high view.
    auto hits = ui.Ui().RaycastAll(ui.Pixels({0, -300}));
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits[0]->GetObject()->Name(), "Behind");
    // Scrolled up by 300, the row is in the middle of the view.
    ui.content->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, 300});
    ui.Frame();
    EXPECT_EQ(ui.Ui().RaycastAll(ui.Pixels({0, 0}))[0]->GetObject(), far);
}

TEST(UiSystem, DrawsCanvasesInSortingOrderWithClipsAndFades) {
    ListScene ui;
    eng::NullRenderDevice device{{1920, 1080}};
    auto* row = ui.Element("Row", ui.content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100});
    row->GetComponent<eng::Image>()->SetColor({1, 0, 0, 0.8f});
    auto* label = ui.Element("Label", row, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, false)->AddComponent<eng::Text>();
    label->SetText("Lv <color=#00ff00>3</color>");
    row->AddComponent<eng::CanvasGroup>()->Alpha = 0.5f;

    Object* topRoot = ui.scene.CreateObject("Top");
    topRoot->AddComponent<eng::Canvas>()->SortingOrder = 1;
    ui.Element("Banner", topRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {10, 10});
    // Created after the top canvas, drawn before it: the order decides, not the tree.
    Object* lowRoot = ui.scene.CreateObject("Low");
    lowRoot->AddComponent<eng::Canvas>()->SortingOrder = -1;
    ui.Element("Backdrop", lowRoot, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {20, 20});
    ui.Frame();
    ui.scene.Get<eng::SceneRenderer>().Render(device);

    using Kind = eng::NullRenderDevice::Record::Kind;
    std::vector<std::string> drawn;
    for (auto& r : device.Records()) drawn.push_back(r.kind == Kind::Text ? r.text : "quad");
    // backdrop, list, row, the label's words, banner
    ASSERT_EQ(drawn, (std::vector<std::string>{"quad", "quad", "quad", "Lv ", "3", "quad"}));
    auto& rowDraw = device.Records()[2];
    EXPECT_EQ(rowDraw.clip, (eng::Rect{760, 390, 400, 300}));  // the list's viewport in pixels
    EXPECT_NEAR(rowDraw.vertices[0].color.a, 0.4f, 1e-5f);     // 0.8 under a 0.5 group
    EXPECT_NEAR(device.Records()[4].quad.color.g, 1, 1e-5f);   // the tagged digit is green
    EXPECT_NEAR(device.Records()[4].quad.color.a, 0.5f, 1e-5f);
    EXPECT_EQ(device.Records()[5].clip, (eng::Rect{0, 0, 1920, 1080}));  // clips end with their list
}
