/*
 * Times a zombie's way in from a ledge, walk, leap and fall, and checks which stages a slow-down
 * or a hit affects. TimeStages plays one approach and returns the length of each stage, so a
 * normal and a slowed run can be compared. The other tests cover the blow it lands from the ground
 * and show that a hit stops the walk but not the leap.
 */
#include "game/enemies/ZombieControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "game/battle/EnemyManager.h"
#include "game/enemies/RoleBase.h"

namespace {

struct Stages {
    double walk = 0, jump = 0, fall = 0;
};

// How long a zombie on a ledge walks, leaps and falls, slowed or not.
Stages TimeStages(bool slowed) {
    MeleeField field;
    const float line = EnemyManager::Instance().SwordmanFinalPos.x;
    // The walk ends 100 units before the strike line and the leap covers the rest. Starting 180
    // beyond that point makes the walk last one second at normal speed.
    eng::Object* zombie = field.Enemy(EnemyType::Zombie, line + 100 + 180, 150);
    auto* control = zombie->GetComponent<ZombieControl>();
    field.game->Frame();
    if (slowed) control->BuffChange(true);
    Stages s;
    // Counts frames until the condition holds and gives the time in seconds, with 10 as the limit.
    // Each call starts where the last one ended, so the stages have to be timed in the order in
    // which they happen.
    auto time = [&](auto until) {
        double t = 0;
        while (!until() && t < 10) {
            field.game->Frame();
            t += 1.0 / 60;
        }
        return t;
    };
    s.walk = time([&] { return control->IsStopMove(); });
    // The result is dropped on purpose: without this call the crouch would be counted as part of
    // the leap.
    time([&] { return control->IsInJump(); });  // the crouch before the leap
    s.jump = time([&] { return control->IsInFall(); });
    s.fall = time([&] { return !control->IsInFall(); });
    EXPECT_FLOAT_EQ(zombie->LocalPosition().x, line);
    EXPECT_FLOAT_EQ(zombie->LocalPosition().y, EnemyManager::Instance().SwordmanStartPos.y);
    return s;
}

}  // namespace

TEST(ZombieControl, ASlowedZombieWalksAndLeapsAtHalfSpeedButFallsAtFullSpeed) {
    // Each call builds its own field and tears it down before returning, so the two runs do not
    // overlap.
    const Stages normal = TimeStages(false), slowed = TimeStages(true);
    EXPECT_NEAR(normal.walk, 1.0, 0.05);        // 180 units at 180 a second
    // 100 units at 360 a second take about 0.28 seconds, and about 0.56 when slowed.
    EXPECT_NEAR(normal.jump, 100.0 / 360, 0.05);
    EXPECT_NEAR(slowed.walk, 2 * normal.walk, 0.05);
    EXPECT_NEAR(slowed.jump, 2 * normal.jump, 0.05);
    EXPECT_GT(normal.fall, 0.3);
    EXPECT_NEAR(slowed.fall, normal.fall, 0.02);
}

TEST(ZombieControl, OnTheGroundItStrikesLikeASwordman) {
    MeleeField field;
    const float line = EnemyManager::Instance().SwordmanFinalPos.x;
    field.Enemy(EnemyType::Zombie, line + 200, 100);
    EXPECT_TRUE(field.RunUntil([&] { return field.PlayerHp() < 300; }, 6));
    // The run stops at the first loss of health, so this is a single blow of 80.
    EXPECT_EQ(field.PlayerHp(), 220);
}

TEST(ZombieControl, AHitHoldsOnlyTheWalk) {
    MeleeField field;
    const float line = EnemyManager::Instance().SwordmanFinalPos.x;
    eng::Object* zombie = field.Enemy(EnemyType::Zombie, line + 100 + 180, 150);
    auto* control = zombie->GetComponent<ZombieControl>();
    auto* role = zombie->GetComponent<RoleBase>();
    field.RunSeconds(0.2);
    const float x = zombie->LocalPosition().x;
    role->Hit(1, true, true, false, false);
    field.RunSeconds(0.25);
    // A quarter of a second would have carried it 45 units at its normal 180.
    EXPECT_FLOAT_EQ(zombie->LocalPosition().x, x);
    ASSERT_TRUE(field.RunUntil([&] { return control->IsInJump(); }, 3));
    const float y = zombie->LocalPosition().y;
    role->Hit(1, true, true, false, false);
    field.RunSeconds(0.1);
    // The leap began at line + 100, so any x below that is progress made in spite of the hit. The
    // height stays the same because the leap is level and the fall comes after it.
    EXPECT_LT(zombie->LocalPosition().x, line + 100);  // the leap goes on
    EXPECT_FLOAT_EQ(zombie->LocalPosition().y, y);
}
