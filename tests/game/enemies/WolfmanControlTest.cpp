/*
 * Checks how a hit throws the wolfman back 400 units, whether it stands at the strike line or is
 * still walking in, and that it then walks in again. The tests hit it, run the field until
 * IsKnockedBack ends and compare its x with the place where it was hit.
 */
#include "game/enemies/WolfmanControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "game/enemies/RoleBase.h"

TEST(WolfmanControl, AHitAtTheStrikeLineThrowsItBackAndItWalksInAgain) {
    MeleeField field;
    eng::Object* wolf = field.AtStrikeLine(EnemyType::Wolfman);
    auto* control = wolf->GetComponent<WolfmanControl>();
    auto* role = wolf->GetComponent<RoleBase>();
    field.game->Frame();
    ASSERT_TRUE(control->IsStopMove());
    EXPECT_EQ(role->MaxHp(), 300);
    const float line = control->FinalPosX();

    role->Hit(10, true, true, false, false);
    EXPECT_TRUE(control->IsKnockedBack());
    field.RunSeconds(0.3);
    const float halfway = wolf->LocalPosition().x;
    // After 0.3 seconds it is past half of the 400 units but not yet at the end.
    EXPECT_GT(halfway, line + 200);  // quick at first
    EXPECT_LT(halfway, line + 400);
    ASSERT_TRUE(field.RunUntil([&] { return !control->IsKnockedBack(); }, 0.5));
    // The wolfman walks 6 units in a frame, so a tolerance of 8 allows for about one frame of
    // movement.
    EXPECT_NEAR(wolf->LocalPosition().x, line + 400, 8);
    EXPECT_FALSE(control->IsStopMove());

    // Back at 360 a second: 400 units in about 1.1 s.
    EXPECT_FALSE(field.RunUntil([&] { return control->IsStopMove(); }, 1.0));
    // 1.0 second of walking covers 360 of the 400 units and 1.3 seconds cover 468, so the arrival
    // falls between the two.
    EXPECT_TRUE(field.RunUntil([&] { return control->IsStopMove(); }, 0.3));
    EXPECT_FLOAT_EQ(wolf->LocalPosition().x, line);
}

TEST(WolfmanControl, AHitOnTheWayInThrowsItBackFromWhereItWas) {
    MeleeField field;
    eng::Object* wolf = field.Enemy(EnemyType::Wolfman, 0, -221);
    auto* control = wolf->GetComponent<WolfmanControl>();
    field.RunSeconds(0.5);
    const float x = wolf->LocalPosition().x;
    wolf->GetComponent<RoleBase>()->Hit(10, true, true, false, false);
    ASSERT_TRUE(field.RunUntil([&] { return !control->IsKnockedBack(); }, 1));
    EXPECT_NEAR(wolf->LocalPosition().x, x + 400, 8);
    field.RunSeconds(0.5);
    // Half a second at 360 covers 180 units, and asking for 150 leaves 30 to spare.
    EXPECT_LT(wolf->LocalPosition().x, x + 400 - 150);  // walking again
}
