#include <gtest/gtest.h>

#include "ProjectileField.h"
#include "engine/scene/Ref.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/enemies/RoleBase.h"

TEST(EnemyManager, ADeathIsRecordedOnceWhileARoundRunsAndTheBodyGoesEightSecondsLater) {
    ProjectileField field;
    RoleBase* first = field.Body(0);
    RoleBase* second = field.Body(200);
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

    field.game.RunSeconds(7.9);
    EXPECT_TRUE(body) << "the ragdoll stays a while";
    field.game.RunSeconds(0.2);
    EXPECT_FALSE(body);
}
