/*
 * Covers fireballs and the mage's thrown head. A fireball kills with 100 damage and breaks the
 * body apart, and one that is hit sets off others close to it; a spear into the thrown head kills
 * its mage from afar. Hang keeps fireballs still in the air so that distances are exact, and
 * PlayerWeapon puts a player's weapon on the target. Refs show afterwards which balls are left.
 */
#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/WeaponFireBall.h"

namespace {

// A fireball hanging still at (x, y): launched with no force it only falls, and slowly.
eng::Ref<eng::Object> Hang(ProjectileField& field, float x, float y, RoleBase* owner) {
    // The ball comes back as a Ref, so a test can ask after the blast whether it still exists.
    eng::Object* ball = WeaponManager::Instance().CreateFireball(field.LaunchPoint(x, y, 0), 0, false, owner);
    ball->GetComponent<eng::RigidBody2D>()->SetGravityScale(0);
    return ball;
}

}  // namespace

TEST(WeaponFireBall, AFireballBurnsABodyForAHundredAndBlowsTheBodyApart) {
    ProjectileField field;
    RoleBase* enemy = field.Body(0);
    eng::Ref<eng::Object> ball = WeaponManager::Instance().CreateFireball(field.LaunchPoint(-200, 0, 0), 60000, false,
                                                                         nullptr);
    EXPECT_EQ(ball->Name(), "fireball");
    EXPECT_FLOAT_EQ(ball->LocalScale().x, 1) << "the thrower's scale is not copied";
    field.game.RunSeconds(0.4);
    EXPECT_FALSE(ball);
    EXPECT_TRUE(enemy->IsDead);
    // The first hinge is switched off, so the body's parts no longer hold together.
    EXPECT_FALSE(enemy->HingeJoint2DArray[0]->Enabled()) << "the blast breaks the body apart";
    EXPECT_EQ(field.Numbers(), std::vector<std::string>{"-100"});
    ASSERT_EQ(field.deaths.size(), 1u);
    EXPECT_FALSE(field.deaths[0].isPlayer);
}

TEST(WeaponFireBall, ThreeFireballsCloseTogetherAllGoOffWhenOneIsHit) {
    ProjectileField field;
    // The gaps are 120 and 110, while the fourth ball hangs 370 beyond the third. Only the first
    // is touched, so the others must go off through one another.
    std::vector<eng::Ref<eng::Object>> balls{Hang(field, 0, 300, nullptr), Hang(field, 120, 300, nullptr),
                                             Hang(field, 230, 300, nullptr)};
    eng::Ref<eng::Object> far = Hang(field, 600, 300, nullptr);
    field.game.Frame();
    field.PlayerWeapon(0, 300);  // a player's spear meets the first
    field.game.RunSeconds(0.1);
    for (auto& ball : balls) EXPECT_FALSE(ball);
    EXPECT_TRUE(far) << "beyond the reach of the chain";
}

TEST(WeaponFireBall, ASpearIntoAThrownHeadKillsTheMageForAHeadShot) {
    ProjectileField field;
    RoleBase* mage = field.Body(400);
    const int gold = DataManager::Instance().Gold();
    // The head belongs to the mage but hangs 200 to his left and 300 up. The spear placed there
    // does not touch his body, so the damage must pass from the head to its owner.
    eng::Ref<eng::Object> head = WeaponManager::Instance().CreateHeadMage({200, 300, 0}, 0, false, mage);
    ASSERT_TRUE(head);
    EXPECT_EQ(head->Name(), "headmage");
    head->GetComponent<eng::RigidBody2D>()->SetGravityScale(0);
    field.game.Frame();
    field.PlayerWeapon(200, 300);
    field.game.RunSeconds(0.1);
    EXPECT_FALSE(head);
    EXPECT_TRUE(mage->IsDead);
    EXPECT_EQ(field.Numbers(), std::vector<std::string>{"-100"});
    // The kill pays 5 gold and counts as a head shot although only the flying head was struck.
    EXPECT_EQ(DataManager::Instance().Gold(), gold + 5);
    EXPECT_EQ(DataManager::Instance().EnemyCountHeatshot(), 1);
    ASSERT_EQ(field.deaths.size(), 1u);
    // This death is credited to the player, unlike that of the body burnt by a fireball nobody
    // threw.
    EXPECT_TRUE(field.deaths[0].isPlayer);
}
