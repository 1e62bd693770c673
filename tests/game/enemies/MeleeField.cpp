/*
 * Builds the shared battlefield for enemy tests: a loaded game with a running round and a player,
 * to which tests add enemies or a shield. The constructor must finish first, since the other
 * methods use the managers and the player it sets up.
 */
#include "MeleeField.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/EquipmentBase.h"
#include "game/equipment/PlayerEquipmentControl.h"

MeleeField::MeleeField(int level) {
    // The values go into the store before the game is built on the same world, which is why `game`
    // is an optional filled in afterwards.
    world.Store().SetInt("Level", level);
    world.Store().SetInt("GuideAttack", 1);
    game.emplace(world);
    EXPECT_TRUE(game->RunUntilLoaded());
    player = StartRoundWithPlayer(deaths);
    game->Frame();
}

eng::Object* MeleeField::Enemy(EnemyType type, float x, float y) {
    eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, type);
    enemy->SetLocalPosition({x, y, 0});
    enemy->SetLocalScale({0.35f, 0.35f, 0.35f});
    EnemyManager::Instance().AddRole(enemy->GetComponent<RoleBase>());
    return enemy;
}

eng::Object* MeleeField::AtStrikeLine(EnemyType type) {
    const EnemyManager& enemies = EnemyManager::Instance();
    // The x comes from the end of the walk and the y from its start, so the enemy has no distance
    // left to cover.
    return Enemy(type, enemies.SwordmanFinalPos.x, enemies.SwordmanStartPos.y);
}

void MeleeField::GiveShield(int hits) {
    auto* equipment = player->GetComponent<PlayerEquipmentControl>();
    // A failed ASSERT leaves only this helper; the calling test runs on without a shield.
    ASSERT_NE(equipment, nullptr);
    equipment->ChangeShield(1);
    ASSERT_NE(equipment->Shield(), nullptr);
    equipment->Shield()->SetHitCount(hits, true);
}

int MeleeField::PlayerHp() const { return player->CasterRole->Hp(); }
