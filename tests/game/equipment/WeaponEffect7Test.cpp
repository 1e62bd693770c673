/*
 * Tests how a weapon 7 spear splits in flight, 0.2 s after the throw. One throw flies free and is
 * checked before, just after and well after the split; the other hits a body too early for the
 * split to happen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "EffectField.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/WeaponEffectBase.h"

TEST(WeaponEffect7, TheThrowFansOutIntoThreeAndTheNewSpearsNeverSplit) {
    EffectField field;
    WeaponSpear* spear = field.Throw(7, -800, 400);
    field.Run(0.1);
    EXPECT_EQ(field.Spears().size(), 1u);
    field.Run(0.15);
    const auto spears = field.Spears();
    ASSERT_EQ(spears.size(), 3u);
    EXPECT_EQ(field.Count("WeaponEffect7Burst"), 1);
    for (WeaponSpear* s : spears) {
        if (s != spear) {
            EXPECT_FALSE(EffectField::Effect(s)->IsHasEffect());
        }
    }
    // 15 degrees either side of the first (they have begun to fall a little).
    const float a = spear->GetObject()->EulerAngles().z;
    // Turns are wrapped to between -180 and 180, so these starting values lie outside the range
    // and the first new spear replaces both.
    float up = -1000, down = 1000;
    for (WeaponSpear* s : spears)
        if (s != spear) {
            const float turn = std::remainder(s->GetObject()->EulerAngles().z - a, 360.0f);
            up = std::max(up, turn);
            down = std::min(down, turn);
        }
    EXPECT_NEAR(up, 15, 5);
    EXPECT_NEAR(down, -15, 5);
    field.Run(0.5);
    EXPECT_EQ(field.Spears().size(), 3u);
}

TEST(WeaponEffect7, AStrikeWithinTheFirstFifthOfASecondMakesNoExtraSpears) {
    EffectField field;
    RoleBase* enemy = field.Body(0);
    // From 120 away the spear strikes before the 0.2 s are up.
    field.Throw(7, -120, kTorsoY);
    field.Run(0.5);
    EXPECT_LT(enemy->Hp(), 100);
    EXPECT_EQ(field.Spears().size(), 1u);
    EXPECT_EQ(field.Count("WeaponEffect7Burst"), 0);
}
