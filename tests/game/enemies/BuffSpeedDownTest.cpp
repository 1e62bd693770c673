/*
 * Slows one body twice and reads from ProbeControl's record when it was told of the start and the
 * end.
 */
#include "game/enemies/BuffSpeedDown.h"

#include <gtest/gtest.h>

#include "BodyFixture.h"

using namespace body_test;

TEST(BuffSpeedDown, ASecondSlowDownRestartsTheFiveSecondsWithoutAMomentAtFullSpeed) {
    eng::Scene scene(7);
    eng::Object* root = MakeBody(scene, BodyJson());
    auto* control = root->GetComponent<ProbeControl>();
    BuffSpeedDown::Apply(root);
    Frames(scene, 1);
    EXPECT_EQ(control->Buffs, std::vector<bool>{true});
    Frames(scene, 150);  // 3 s
    BuffSpeedDown::Apply(root);
    Frames(scene, 1);
    EXPECT_EQ(root->GetComponents<BuffSpeedDown>().size(), 1u);
    Frames(scene, 200);  // 4 s more: 7 s after the first, still slowed by the second
    // Two starts with no end between them: the body never went back to full speed.
    EXPECT_EQ(control->Buffs, (std::vector<bool>{true, true}));
    // That makes 256 frames since the second slow-down, 5.12 s at 50 frames a second.
    Frames(scene, 55);
    EXPECT_EQ(control->Buffs, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(root->GetComponent<BuffSpeedDown>(), nullptr);
}
