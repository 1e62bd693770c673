/*
 * Sets up a loaded game with a running round and places bodies, launch points and weapons in its
 * scene for projectile tests. The constructor loads the game before it starts the round, and hands
 * over the list in which deaths are recorded.
 */
#include "ProjectileField.h"

#include <gtest/gtest.h>

#include "enemies/BodyFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/enemies/RoleBase.h"

ProjectileField::ProjectileField() {
    EXPECT_TRUE(game.RunUntilLoaded());
    StartRound(deaths);
}

RoleBase* ProjectileField::Body(float x, const std::string& fields) {
    eng::Object* obj = body_test::MakeBody(world.Scene(), body_test::BodyJson("CasterRole", fields));
    obj->SetPosition({x, 0, 0});
    auto* role = obj->GetComponent<RoleBase>();
    // Enemies must be known to the manager to count in the round; a body marked as the player is
    // left out.
    if (!role->IsPlayer) EnemyManager::Instance().AddRole(role);
    return role;
}

eng::Object* ProjectileField::LaunchPoint(float x, float y, float angle) {
    eng::Object* t = world.Scene().CreateObject("Launch");
    t->SetPosition({x, y, 0});
    t->SetEulerAngles({0, 0, angle});
    t->SetLocalScale({0.35f, 0.35f, 0.35f});
    return t;
}

std::vector<std::string> ProjectileField::Numbers() {
    std::vector<std::string> out;
    // A destroyed number can still be among the roots, so it is skipped.
    for (auto& root : world.Scene().Roots())
        if (root->Name() == "AddScore" && !root->IsDestroyed()) out.push_back(root->GetComponent<eng::TextMesh>()->Text());
    return out;
}

eng::Object* ProjectileField::PlayerWeapon(float x, float y) {
    eng::Object* guard = world.Scene().CreateObject("PlayerSpear");
    guard->SetTag("Weapon");
    guard->SetPosition({x, y, 0});
    guard->AddComponent<eng::Collider2D>()->SetSize({20, 80});
    return guard;
}
