/*
 * Shoots arrows and gun bullets through WeaponManager and checks what becomes of them: an arrow
 * sticks in the player's head, turns with its flight, or is knocked back into its thrower, while a
 * bullet flies level and vanishes on a hit. Shoot puts a launch point in the field and fires from
 * it, and the tests then let the physics run for a fraction of a second before they look at
 * health, deaths and the missile itself.
 */
#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/WeaponArrow.h"
#include "game/enemies/WeaponGunBullet.h"

namespace {

// Arrows leave along their left axis: an angle of 180 sends one to the right.
eng::Object* Shoot(ProjectileField& field, float x, float y, float angle, RoleBase* owner, bool bullet = false) {
    eng::Object* t = field.LaunchPoint(x, y, angle);
    auto& weapons = WeaponManager::Instance();
    return bullet ? weapons.CreateGunBullet(t, 100000, false, owner) : weapons.CreateArrow(t, 100000, false, owner);
}

}  // namespace

TEST(WeaponArrow, AnEnemyArrowOnThePlayersHeadDeals204AndSticks) {
    ProjectileField field;
    RoleBase* player = field.Body(0, R"("IsPlayer": true, "HurtRatio": [4, 2, 1])");
    // Bodies start with 100, which a hit of 204 would empty, so the player gets 300 to survive it
    // with 96.
    player->SetHp(300);
    eng::Object* arrow = Shoot(field, 150, kHeadY + 3, 0, nullptr);
    EXPECT_EQ(arrow->Name(), "arrow");
    field.game.RunSeconds(0.3);
    EXPECT_EQ(player->Hp(), 300 - 204);
    EXPECT_EQ(field.Numbers(), std::vector<std::string>{"-204"});
    EXPECT_EQ(arrow->Parent(), player->Part(0)->GetObject()) << "stuck in the head";
    // Once stuck it is no longer moved by the physics and hangs on the head as its child.
    EXPECT_FALSE(arrow->GetComponent<eng::RigidBody2D>()->Simulated());
    EXPECT_TRUE(arrow->GetComponent<WeaponArrow>()->IsAttack());
}

TEST(WeaponArrow, FlyingItPointsAlongItsVelocity) {
    ProjectileField field;
    eng::Object* arrow = Shoot(field, 0, 0, -150, nullptr);  // up and to the right
    field.game.RunSeconds(0.3);
    const eng::Vec2 v = arrow->GetComponent<eng::RigidBody2D>()->Velocity().Normalized();
    // The tip is the arrow's left side. Both vectors have length 1, so x and y can be compared
    // directly.
    const eng::Vec3 tip = arrow->TransformDirection({-1, 0, 0});
    EXPECT_NEAR(tip.x, v.x, 0.02f);
    EXPECT_NEAR(tip.y, v.y, 0.02f);
}

TEST(WeaponArrow, ADeflectedArrowKillsItsThrowerWithoutPayingThePlayer) {
    ProjectileField field;
    RoleBase* thrower = field.Body(300);
    // The arrow starts at 200 and flies left, away from the thrower at 300. The player's weapon at
    // 100 stands in its way, so the thrower can only be hit if the arrow is turned round.
    field.PlayerWeapon(100, kHeadY);
    // The balance is read before the shot because the test compares against it and not against a
    // fixed sum.
    const int gold = DataManager::Instance().Gold();
    Shoot(field, 200, kHeadY + 3, 0, thrower);
    field.game.RunSeconds(0.4);
    EXPECT_TRUE(thrower->IsDead);
    ASSERT_EQ(field.deaths.size(), 1u);
    EXPECT_FALSE(field.deaths[0].isPlayer);
    EXPECT_EQ(DataManager::Instance().Gold(), gold);
    EXPECT_NE(thrower->GetObject()->FindChild("Puzzle"), nullptr);
}

TEST(WeaponArrow, AGunBulletFliesStraightDeals20ATimeAndIsSpent) {
    ProjectileField field;
    RoleBase* player = field.Body(0, R"("IsPlayer": true)");
    // A Ref, because the bullet is gone after its hit and the test has to ask whether it still
    // exists.
    eng::Ref<eng::Object> bullet = Shoot(field, 600, 0, 0, nullptr, true);
    EXPECT_EQ(bullet->Name(), "gunbullet");
    field.game.RunSeconds(0.1);
    EXPECT_NEAR(bullet->GetComponent<eng::RigidBody2D>()->Velocity().y, 0, 1e-3) << "no gravity";
    field.game.RunSeconds(0.3);
    EXPECT_EQ(player->Hp(), 100 - 40);  // the torso doubles it
    EXPECT_FALSE(bullet);
}
