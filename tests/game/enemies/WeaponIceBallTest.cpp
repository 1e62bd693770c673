/*
 * Checks the ice ball: 10 damage and a slow-down that a second ball restarts, while a ball that
 * kills leaves the body in one piece and without the slow-down. IceAt fires one at a body from
 * close by, and the tests look for BuffSpeedDown on it at chosen times.
 */
#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/BuffSpeedDown.h"
#include "game/enemies/RoleBase.h"

namespace {

eng::Ref<eng::Object> IceAt(ProjectileField& field, RoleBase& target) {
    // The ball starts 150 to the left of the target and flies right at its height, so 0.3 seconds
    // are enough to hit.
    return WeaponManager::Instance().CreateIceball(field.LaunchPoint(target.GetObject()->Position().x - 150, 0, 0),
                                                  60000, false, nullptr);
}

}  // namespace

TEST(WeaponIceBall, AHitThatDoesNotKillSlowsAndASecondRestartsTheSlowDown) {
    ProjectileField field;
    RoleBase* enemy = field.Body(0);
    eng::Ref<eng::Object> ball = IceAt(field, *enemy);
    EXPECT_EQ(ball->Name(), "iceball");
    field.game.RunSeconds(0.3);
    EXPECT_FALSE(ball);
    EXPECT_EQ(enemy->Hp(), 90);
    EXPECT_EQ(field.Numbers(), std::vector<std::string>{"-10"});
    ASSERT_NE(enemy->GetComponent<BuffSpeedDown>(), nullptr);

    field.game.RunSeconds(3);
    IceAt(field, *enemy);
    field.game.RunSeconds(0.3);
    EXPECT_EQ(enemy->Hp(), 80);
    field.game.RunSeconds(2.5);  // 6 s after the first: the second keeps it slowed
    EXPECT_NE(enemy->GetComponent<BuffSpeedDown>(), nullptr);
    // This brings the time to about 5.3 seconds after the second ball was launched, and by then
    // the slow-down has run out.
    field.game.RunSeconds(2.5);
    EXPECT_EQ(enemy->GetComponent<BuffSpeedDown>(), nullptr);
}

TEST(WeaponIceBall, AKillingIceBallLeavesTheBodyWhole) {
    ProjectileField field;
    RoleBase* enemy = field.Body(0);
    // With 5 of 100 left, the ball's 10 damage kills.
    enemy->Hit(95, false, false, false, false);
    IceAt(field, *enemy);
    field.game.RunSeconds(0.3);
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(enemy->GetComponent<BuffSpeedDown>(), nullptr);
    EXPECT_TRUE(enemy->HingeJoint2DArray[0]->Enabled()) << "a ragdoll, not blown apart";
    EXPECT_EQ(field.deaths.size(), 1u);
}
