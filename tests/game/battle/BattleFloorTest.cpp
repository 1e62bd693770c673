/*
 * Drops an enemy without its stand onto the level's floor and checks where its parts lie five
 * seconds later. The heights are measured from the Floor object under GameControl, so the game
 * must be loaded first.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/physics/RigidBody2D.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/GameControl.h"
#include "game/enemies/RoleBase.h"

TEST(BattleFloor, AFallenBodyComesToRestOnTheGround) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* floor = GameControl::Instance->GetObject()->FindChild("Floor");
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(floor->CompareTag("Floor"));
    const float groundTop = floor->Position().y + 100;

    eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, EnemyType::Archer);
    enemy->SetLocalPosition({100, 200, 0});
    enemy->SetLocalScale({0.35f, 0.35f, 0.35f});
    game.Frame();
    auto* role = enemy->GetComponent<RoleBase>();
    if (role->FloorObj) role->FloorObj->SetActive(false);  // its own stand is gone
    role->SetStatus(true);
    game.RunSeconds(5);
    // Parts are judged singly, because one could sink while the others rest. The band reaches
    // higher than it goes deep, leaving room for parts lying on others.
    for (auto& part : role->Rigidbody2DArray) {
        const float y = part->GetObject()->Position().y;
        EXPECT_GT(y, groundTop - 60) << part->GetObject()->Name() << " fell through";
        EXPECT_LT(y, groundTop + 120) << part->GetObject()->Name() << " did not come down";
    }
}
