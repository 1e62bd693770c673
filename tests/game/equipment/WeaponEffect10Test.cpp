/*
 * Tests the two spears that weapon 10 calls in after a hit. The first test feeds fixed draws to
 * the start point functions without any scene; the second throws in an EffectField and looks at
 * the spears that appear.
 */
#include <gtest/gtest.h>

#include "EffectField.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffect10.h"

TEST(WeaponEffect10, TheExtraSpearsKeepClearOfTheStruckPoint) {
    const eng::Vec2 p{200, 50};
    struct Case {
        int drawn;
        float first, second;
    };
    // Within 150 sideways of the point: the first moves right by 150, the second left.
    const Case cases[] = {{100, 250, -50}, {200, 350, 50}, {349, 499, 199}, {350, 350, 350}, {-500, -500, -500}};
    // The struck point is at x 200: a draw of 349 is 149 away and gives 499 and 199, while 350 is
    // exactly 150 away and stays put.
    for (const auto& c : cases) {
        EXPECT_EQ(WeaponEffect10::FirstStart(p, 1080, c.drawn).x, c.first) << c.drawn;
        EXPECT_EQ(WeaponEffect10::SecondStart(p, 1080, c.drawn).x, c.second) << c.drawn;
    }
    EXPECT_EQ(WeaponEffect10::FirstStart(p, 1080, 0).y, -540);  // the bottom edge
    EXPECT_EQ(WeaponEffect10::SecondStart(p, 1080, 0).y, 440);  // near the top
}

TEST(WeaponEffect10, AStrikeCallsInTwoSpearsThatFlyStraightAtThePoint) {
    EffectField field;
    RoleBase* enemy = field.Body(0);
    WeaponSpear* spear = field.Throw(10, -200, kTorsoY);
    field.Run(0.15);
    const auto spears = field.Spears();
    ASSERT_EQ(spears.size(), 3u);
    EXPECT_EQ(field.Count("WeaponEffect10Flash"), 1);
    for (WeaponSpear* s : spears) {
        if (s == spear) continue;
        // A called-in spear must not carry the effect, or its own hit could call in more.
        EXPECT_FALSE(EffectField::Effect(s)->IsHasEffect());
        EXPECT_EQ(s->DefaultGS(), 0);
    }
    field.Run(1.0);
    EXPECT_TRUE(enemy->IsDead) << "the two from the sky strike it too";
}
