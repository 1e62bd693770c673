/*
 * Checks the bookkeeping EnemyManager keeps for a round: who is alive, which columns and bow rider
 * heights are taken, and who stands in front of whom. The manager is a shared instance, so each
 * test first builds a field of its own and then works through that instance. Log lines are counted
 * to tell a regular draw from the fallback.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cmath>
#include <set>

#include "ProjectileField.h"
#include "WaveField.h"
#include "engine/scene/Ref.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/enemies/RoleBase.h"
#include "tests/support/LogCapture.h"

TEST(EnemyManager, ADeathIsRecordedOnceWhileARoundRunsAndTheBodyGoesEightSecondsLater) {
    ProjectileField field;
    RoleBase* first = field.Body(0);
    RoleBase* second = field.Body(200);
    // The Ref turns false once the object is destroyed, which lets the test watch the body without
    // keeping it.
    eng::Ref<eng::Object> body = first->GetObject();
    auto& enemies = EnemyManager::Instance();

    enemies.Dead(first, true, true);
    enemies.Dead(first, false, true);  // a second killing blow records nothing
    ASSERT_EQ(field.deaths.size(), 1u);
    EXPECT_TRUE(field.deaths[0].isPlayer);
    EXPECT_EQ(enemies.CurDeadEnemy(), 1);
    ASSERT_EQ(enemies.RoleList().size(), 1u);
    EXPECT_EQ(enemies.RoleList()[0].Get(), second);

    GameControl::Instance->IsStart = false;
    enemies.Dead(second, true, true);  // the round is over: nothing counts
    EXPECT_EQ(field.deaths.size(), 1u);
    EXPECT_EQ(enemies.RoleList().size(), 1u);

    // The two waits reach 7.9 and 8.1 s, on either side of the eight seconds.
    field.game.RunSeconds(7.9);
    EXPECT_TRUE(body) << "the ragdoll stays a while";
    field.game.RunSeconds(0.2);
    EXPECT_FALSE(body);
}

TEST(EnemyManager, FiveDrawsTakeTheFiveColumnsAndASixthSharesOneAfterAThousandTries) {
    WaveField field(8);
    auto& enemies = EnemyManager::Instance();
    LogCapture log;
    std::set<int> xs;
    for (int n = 0; n < 5; ++n) {
        const eng::Vec3 pos = enemies.GenerateEnemyPos(EnemyType::Archer);
        xs.insert(static_cast<int>(pos.x));
        EXPECT_GE(pos.y, -53);
        EXPECT_LE(pos.y, 263);
    }
    // Five different values from five draws mean that no column was given out twice.
    EXPECT_EQ(xs, (std::set<int>{-218, -30, 158, 346, 534}));
    EXPECT_EQ(log.Count("超了，完全随机"), 0);

    const eng::Vec3 sixth = enemies.GenerateEnemyPos(EnemyType::Caster);
    EXPECT_EQ(log.Count("超了，完全随机"), 1);
    EXPECT_TRUE(xs.contains(static_cast<int>(sixth.x)));
    // The shared column is listed twice, one entry for each enemy placed in it.
    EXPECT_EQ(enemies.OccupiedColumns().size(), 6u);

    // A freed column is the only one a new draw can take.
    enemies.JudgeDeadXIndex(158);
    // One call frees one entry, so if the sixth enemy also took 158 a second call is needed before
    // the column is empty.
    if (sixth.x == 158) enemies.JudgeDeadXIndex(158);
    EXPECT_EQ(enemies.GenerateEnemyPos(EnemyType::Archer).x, 158);
    EXPECT_EQ(log.Count("超了，完全随机"), 1);
}

TEST(EnemyManager, FourBowRidersTakeTheFourHeightsAndAFifthIsLogged) {
    WaveField field(8);
    auto& enemies = EnemyManager::Instance();
    LogCapture log;
    std::set<float> heights;
    for (int n = 0; n < 4; ++n) heights.insert(enemies.GetBowRiderPosY());
    EXPECT_EQ(heights, (std::set<float>{-92, 28, 148, 268}));
    EXPECT_EQ(log.Count("弓骑位置生成 重复太多"), 0);
    // With all four heights taken, the fifth rider still gets one of them.
    EXPECT_TRUE(heights.contains(enemies.GetBowRiderPosY()));
    EXPECT_EQ(log.Count("弓骑位置生成 重复太多"), 1);
}

TEST(EnemyManager, TheAngleInFrontLooksOneColumnTowardThePlayer) {
    ProjectileField field;
    auto& enemies = EnemyManager::Instance();
    const float c1 = EnemyManager::ColumnX(1), c2 = EnemyManager::ColumnX(2);
    // 360 is the answer for no one in front; it also comes back off the columns and from column 0,
    // which has none before it.
    EXPECT_EQ(enemies.GetEnemyAngleInFront({c1, 0, 0}), 360) << "nobody stands in front";
    EXPECT_EQ(enemies.GetEnemyAngleInFront({c1 + 5, 0, 0}), 360) << "not on a column";
    EXPECT_EQ(enemies.GetEnemyAngleInFront({EnemyManager::ColumnX(0), 0, 0}), 360);
    RoleBase* front = field.Body(c1);
    front->GetObject()->SetLocalPosition({c1, 100, 0});
    // The front body stands at height 100. Seen from height 0 the angle is negative, from 200 it
    // is positive with the same size; 57.29578 turns radians into degrees.
    EXPECT_NEAR(enemies.GetEnemyAngleInFront({c2, 0, 0}), -std::atan2(100.0f, c2 - c1) * 57.29578f, 1e-3);
    EXPECT_NEAR(enemies.GetEnemyAngleInFront({c2, 200, 0}), std::atan2(100.0f, c2 - c1) * 57.29578f, 1e-3);
}
