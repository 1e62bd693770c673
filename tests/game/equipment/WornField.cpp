/*
 * Sets up scenes around the worn pieces of the player and of enemies: it finds the player's parts
 * by path and component, shoots arrows at the head, and dresses the enemies it spawns.
 */
#include "WornField.h"

#include <gtest/gtest.h>

#include "engine/physics/Collider2D.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/EnemyEquipmentControl.h"
#include "game/equipment/PlayerEquipmentControl.h"

// Dereferences the lookup unchecked, so the player must already have this component.
PlayerEquipmentControl& WornField::Equipment() const { return *player->GetComponent<PlayerEquipmentControl>(); }

eng::Object* WornField::Head() const { return player->GetObject()->Find("Body/Head"); }

eng::Collider2D* WornField::HeadArea() const { return Head()->GetComponent<eng::Collider2D>(); }

eng::Object* WornField::ArrowAtHead(float dx) {
    eng::Object* t = world.Scene().CreateObject("Launch");
    // Placed relative to where the head is now. As the arrow flies left, dx has to be positive for
    // it to reach the head.
    t->SetPosition(Head()->Position() + eng::Vec3{dx, 0, 0});
    t->SetLocalScale({0.35f, 0.35f, 0.35f});
    // An arrow leaves along its left axis: unturned, it flies left at the player.
    return WeaponManager::Instance().CreateArrow(t, 100000, false, nullptr);
}

eng::Object* WornField::HelmetedEnemy(EnemyType type, float x) {
    eng::Object* enemy = Enemy(type, x, 60);
    enemy->GetComponentInChildren<EnemyEquipmentControl>(true)->AddHelmet();
    return enemy;
}

eng::Object* WornField::ShieldedEnemy(EnemyType type, float x) {
    eng::Object* enemy = Enemy(type, x, 60);
    enemy->GetComponentInChildren<EnemyEquipmentControl>(true)->AddShield();
    return enemy;
}
