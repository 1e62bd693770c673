/*
 * Checks whom a grenade's blast hurts: each body near it loses 75, its own thrower is spared, and
 * a blast that kills the player goes no further. Each test sets bodies in a row, lets the grenade
 * land and then compares their health.
 */
#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Ref.h"
#include "game/battle/GameControl.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/WeaponGrenade.h"

TEST(WeaponGrenade, ItHurtsEveryoneNearButNotItsThrower) {
    ProjectileField field;
    RoleBase* thrower = field.Body(-100);
    RoleBase* target = field.Body(0);
    RoleBase* neighbour = field.Body(100);
    eng::Ref<eng::Object> grenade =
        WeaponManager::Instance().CreateGrenade(field.LaunchPoint(-60, 0, 0), 20000, false, thrower);
    EXPECT_EQ(grenade->Name(), "grenade");
    grenade->GetComponent<eng::RigidBody2D>()->SetGravityScale(0);
    field.game.RunSeconds(0.3);
    EXPECT_FALSE(grenade);
    // The thrower at -100 is as far from the target as the neighbour at 100, so it is not distance
    // that spares him.
    EXPECT_EQ(thrower->Hp(), 100);
    EXPECT_EQ(target->Hp(), 25);
    EXPECT_EQ(neighbour->Hp(), 25);
}

TEST(WeaponGrenade, AGrenadeThatKillsThePlayerStopsItsBlastThere) {
    ProjectileField field;
    RoleBase* player = field.Body(0, R"("IsPlayer": true)");
    RoleBase* enemy = field.Body(90);  // made after the player: later in the blast
    // This leaves 50, less than the 75 a blast takes.
    player->Hit(50, false, false, false, false);
    eng::Ref<eng::Object> grenade =
        WeaponManager::Instance().CreateGrenade(field.LaunchPoint(150, 200, -90), 0, false, nullptr);
    // At this speed 200 units down take at most a third of a second, with at most 33 to the left.
    // It comes down near x 117, closer to the enemy at 90 than to the player, so the enemy's full
    // health is not owed to distance.
    grenade->GetComponent<eng::RigidBody2D>()->SetVelocity({-100, -600});
    field.game.RunSeconds(0.5);
    EXPECT_FALSE(grenade);
    EXPECT_EQ(player->Hp(), 0);
    EXPECT_FALSE(GameControl::Instance->IsStart) << "the round is lost";
    EXPECT_EQ(enemy->Hp(), 100);
}
