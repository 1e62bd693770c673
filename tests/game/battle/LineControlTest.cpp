#include <gtest/gtest.h>

#include "engine/platform/LocalHaptics.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/battle/LineControl.h"
#include "game/services/HapticManager.h"
#include "tests/game/GameTestSupport.h"

namespace {

class LineControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        HapticManager::Instance().Init();
        eng::Object* preview = world.Scene().CreateObject("Line");
        line = preview->AddComponent<LineControl>();
        for (int k = 0; k < 4; ++k) {
            eng::Object* dot = world.Scene().CreateObject("Dot", preview);
            dots.push_back(dot->AddComponent<eng::SpriteRenderer>());
            line->PointTransArray.emplace_back(dot);
        }
    }
    int Ticks() { return static_cast<eng::LocalHaptics&>(world.Scene().Get<eng::Platform>().Haptic()).ImpactCount(); }
    // Frames of 1/60 s: 15 make a quarter of a second, half of a dot's step.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Scene().Frame(1.0f / 60);
    }

    GameWorld world;
    LineControl* line = nullptr;
    std::vector<eng::SpriteRenderer*> dots;
};

}  // namespace

TEST_F(LineControlTest, DotsCrawlFromEachPointToTheNext) {
    line->SetPosition({{0, 0, 0}, {100, 0, 0}, {200, 100, 0}});
    Run(15);  // a quarter of a second: halfway along each segment
    EXPECT_NEAR(dots[0]->GetObject()->Position().x, 50, 2);
    EXPECT_NEAR(dots[1]->GetObject()->Position().x, 150, 2);
    EXPECT_NEAR(dots[1]->GetObject()->Position().y, 50, 2);
    // Two segments for four dots: the others have no place on the path.
    EXPECT_TRUE(dots[0]->Enabled());
    EXPECT_TRUE(dots[1]->Enabled());
    EXPECT_FALSE(dots[2]->Enabled());
    EXPECT_FALSE(dots[3]->Enabled());
    Run(21);  // 0.6 s: the step wraps round every half second
    EXPECT_NEAR(dots[0]->GetObject()->Position().x, 20, 2);
}

TEST_F(LineControlTest, TicksOnlyWhenTheNumberOfPointsChanges) {
    line->SetPosition({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(Ticks(), 1);
    Run(10);
    line->SetPosition({{0, 5, 0}, {10, 5, 0}});  // same count, new places: no tick, no restart
    EXPECT_EQ(Ticks(), 1);
    Run(5);
    EXPECT_NEAR(dots[0]->GetObject()->Position().x, 5, 0.5);
    EXPECT_NEAR(dots[0]->GetObject()->Position().y, 5, 1e-3);

    line->SetPosition({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}, {40, 0, 0}});
    EXPECT_EQ(Ticks(), 2);
    Run(1);
    EXPECT_NEAR(dots[0]->GetObject()->Position().x, 0, 0.5);  // the crawl starts over
    EXPECT_TRUE(dots[3]->Enabled());
}

TEST_F(LineControlTest, AnEmptyPathHidesEveryDot) {
    line->SetPosition({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    Run(2);
    line->SetPosition({});
    Run(2);
    for (auto* dot : dots) EXPECT_FALSE(dot->Enabled());
}
