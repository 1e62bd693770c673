/*
 * Checks how a scroll view moves its content through drags, flings, end stops and normalised
 * positions. Each test starts from a Scroller with the content at its top-left, then drags the
 * pointer or sets a velocity, runs frames, and reads the content's anchored position. Scrolling
 * right makes x negative and scrolling down makes y positive, so the content ranges from 0 to -600
 * across and from 0 to 700 down.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestScene.h"
#include "engine/ui/ScrollView.h"

using eng::MovementType;
using eng::Object;
using eng::ScrollView;
using eng::Vec2;

namespace {

// A 400 x 300 view over 1000 x 1000 of content pinned to its top-left corner.
struct Scroller : UiTestScene {
    Object* view;
    eng::RectTransform* content;
    ScrollView* scroll;
    Scroller() {
        view = Box("View", nullptr, {0, 0}, {400, 300});
        content = Element("Content", view, {0, 1}, {0, 1}, {0, 1}, {0, 0}, {1000, 1000}, false)
                      ->GetComponent<eng::RectTransform>();
        scroll = view->AddComponent<ScrollView>();
        scroll->Content = content;
        // The first frame lays the view out before a test drags it or reads positions.
        Frame();
    }
    Vec2 At() { return content->AnchoredPosition(); }
};

}  // namespace

TEST(ScrollView, InertiaSlowsToRest) {
    Scroller s;
    s.scroll->Vertical = false;
    // Starting mid-range leaves room for the whole glide, which ends near -500, short of the end
    // at -600 where the movement would be cut off.
    s.content->SetAnchoredPosition({-300, 0});
    s.scroll->SetVelocity({-400, 0});  // coasting left after a fling
    float lastSpeed = 400, lastX = s.At().x;
    int frames = 0;
    // The velocity must reach exactly zero, not just become small. The frame limit keeps a failure
    // from looping forever.
    while (s.scroll->Velocity() != Vec2{} && frames < 600) {
        s.Frame();
        ++frames;
        float speed = std::fabs(s.scroll->Velocity().x);
        EXPECT_LT(speed, lastSpeed);
        if (speed > 0) {
            EXPECT_LT(s.At().x, lastX);  // still moving the same way while it coasts
        }
        lastSpeed = speed, lastX = s.At().x;
    }
    EXPECT_EQ(s.scroll->Velocity(), Vec2{});
    EXPECT_LT(frames, 600);
    // Decaying by 0.135 a second from 400, the glide is 400 / ln(1 / 0.135), about 200 units.
    EXPECT_NEAR(s.At().x, -300 - 400 / std::log(1 / 0.135f), 5);
    float rest = s.At().x;
    s.Frame();
    EXPECT_EQ(s.At().x, rest);
}

TEST(ScrollView, AFlingKeepsGoingAfterTheRelease) {
    Scroller s;
    // The content has 700 units of travel, so neither the drag nor the glide after it reaches the
    // bottom end.
    s.Drag({0, 0}, {0, 100}, 4);  // fast upward drag
    float released = s.At().y;
    EXPECT_GT(s.scroll->Velocity().y, 0);
    for (int i = 0; i < 30; ++i) s.Frame();
    EXPECT_GT(s.At().y, released + 20);
    EXPECT_EQ(s.At().x, 0);  // a straight drag does not stray sideways
}

TEST(ScrollView, ElasticEndsSpringBack) {
    Scroller s;
    s.Drag({0, 0}, {0, -200}, 10);  // pull down past the top end
    EXPECT_LT(s.At().y, -10);
    EXPECT_GT(s.At().y, -200);  // stretched less than the finger moved
    for (int i = 0; i < 120; ++i) s.Frame();
    EXPECT_NEAR(s.At().y, 0, 0.5f);
}

TEST(ScrollView, ClampedEndsStopHard) {
    Scroller s;
    s.scroll->Movement = MovementType::Clamped;
    // Right and down both pull away from the top-left ends, so neither axis may move at all.
    s.Drag({0, 0}, {200, -200}, 10);
    EXPECT_EQ(s.At(), (Vec2{0, 0}));
    s.scroll->SetVelocity({0, 5000});
    for (int i = 0; i < 120; ++i) s.Frame();
    EXPECT_NEAR(s.At().y, 700, 1e-3f);  // the bottom end: 1000 - 300
}

TEST(ScrollView, NormalisedPositionMapsTheEnds) {
    Scroller s;
    // Pinned to the top-left: left end horizontally, top end vertically.
    EXPECT_NEAR(s.scroll->NormalizedPosition().x, 0, 1e-5f);
    EXPECT_NEAR(s.scroll->NormalizedPosition().y, 1, 1e-5f);
    // Vertical 1 is the top, so y = 700 * (1 - normalised): 0.9 gives 70. Across, x = -600 *
    // normalised: 0.25 gives -150.
    const std::pair<Vec2, Vec2> cases[] = {
        {{0, 1}, {0, 0}}, {{1, 0}, {-600, 700}}, {{0.5f, 0.5f}, {-300, 350}}, {{0.25f, 0.9f}, {-150, 70}}};
    for (auto [normalised, anchored] : cases) {
        s.scroll->SetNormalizedPosition(normalised);
        EXPECT_NEAR(s.At().x, anchored.x, 1e-2f) << normalised.x;
        EXPECT_NEAR(s.At().y, anchored.y, 1e-2f) << normalised.y;
        EXPECT_NEAR(s.scroll->NormalizedPosition().x, normalised.x, 1e-5f);
        EXPECT_NEAR(s.scroll->NormalizedPosition().y, normalised.y, 1e-5f);
    }
}

TEST(ScrollView, SignalsTellBeginDragAndEnd) {
    Scroller s;
    std::vector<std::string> heard;
    s.scroll->DragBegan.Connect([&](const eng::PointerEventData&) { heard.push_back("begin"); });
    s.scroll->Dragged.Connect([&](const eng::PointerEventData&) {
        // Repeated drag signals are folded into one entry, so the check covers the order and not
        // the number. Reading the last entry relies on the begin signal having come first.
        if (heard.back() != "drag") heard.push_back("drag");
    });
    s.scroll->DragEnded.Connect([&](const eng::PointerEventData&) { heard.push_back("end"); });
    int changes = 0;
    s.scroll->ValueChanged.Connect([&](Vec2) { ++changes; });
    s.Drag({0, 0}, {-150, 0}, 6);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "drag", "end"}));
    EXPECT_GT(changes, 3);
    // The full 150 units would be 150 / 600 = 0.25; the lower bound leaves room for movement lost
    // before the drag starts.
    EXPECT_GT(s.scroll->HorizontalNormalizedPosition(), 0.1f);
}

TEST(ScrollView, ScrollsWhileTheGameIsPaused) {
    Scroller s;
    // With the time scale at 0 the content can only move if scrolling runs on unscaled time.
    s.scene.GetClock().SetTimeScale(0);
    s.scroll->SetVelocity({0, 300});
    s.Frame();
    EXPECT_GT(s.At().y, 0);
}
