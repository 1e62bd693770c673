/*
 * Tests a mounted archer in two ways. The horse's test hands projectiles straight to HitBy, so
 * flight and collisions play no part in the count; the rider's test lets the game run and watches
 * his position and shots. Both start from MakeRider, which places him at x 346 and collects his
 * role, control and horse.
 */
#include "game/enemies/BowRiderHorse.h"

#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/WeaponBase.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/BowRiderControl.h"
#include "game/enemies/RoleBase.h"

namespace {

struct Rider {
    RoleBase* role = nullptr;
    BowRiderControl* control = nullptr;
    BowRiderHorse* horse = nullptr;
};

Rider MakeRider(ProjectileField& field) {
    eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(0, EnemyType::BowRider);
    enemy->SetLocalPosition({346, 60, 0});
    EnemyManager::Instance().AddRole(enemy->GetComponent<RoleBase>());
    // One frame runs before the parts are looked up, so that the enemy has started.
    field.game.Frame();
    Rider r{enemy->GetComponent<RoleBase>(), enemy->GetComponent<BowRiderControl>(), nullptr};
    // The horse stays null if the control or its HorseTrans is missing, so a test must check it
    // before use.
    if (r.control && r.control->HorseTrans) r.horse = r.control->HorseTrans->GetComponent<BowRiderHorse>();
    return r;
}

// A projectile of `owner` (none: the player's) hanging in the air.
WeaponBase* Projectile(ProjectileField& field, RoleBase* owner) {
    eng::Object* from = field.LaunchPoint(0, 400, 0);
    eng::Object* arrow = WeaponManager::Instance().CreateArrow(from, 0, owner == nullptr, owner);
    return arrow->GetComponent<WeaponBase>();
}

}  // namespace

TEST(BowRiderHorse, TwoDistinctProjectilesNotHisOwnBringTheHorseDown) {
    ProjectileField field;
    Rider rider = MakeRider(field);
    ASSERT_NE(rider.horse, nullptr);
    WeaponBase* own = Projectile(field, rider.role);
    WeaponBase* first = Projectile(field, nullptr);
    WeaponBase* second = Projectile(field, nullptr);
    // His own projectile does not count and `first` counts once however often it touches, which
    // makes 1. Only `second` brings the count to 2 and the horse down.
    rider.horse->HitBy(own);
    rider.horse->HitBy(first);
    rider.horse->HitBy(first);  // the same spear touching it again
    EXPECT_EQ(rider.horse->Count(), 1);
    EXPECT_FALSE(rider.control->IsHorseDead());
    rider.horse->HitBy(second);
    EXPECT_TRUE(rider.control->IsHorseDead());
}

TEST(BowRiderControl, RidesToTheFrontColumnShootsOnceAndRidesBack) {
    ProjectileField field;
    Rider rider = MakeRider(field);
    ASSERT_NE(rider.control, nullptr);
    float leftmost = 1e9f;
    // The loop ends at the first shot, or after 300 frames, which are 5 s and so longer than the
    // slowest ride.
    for (int i = 0; i < 60 * 5 && rider.control->ShotsAtFront() == 0; ++i) {
        field.game.Frame();
        leftmost = std::min(leftmost, rider.role->GetObject()->LocalPosition().x);
    }
    EXPECT_FLOAT_EQ(leftmost, -218);  // a ride takes 2 to 4 s
    EXPECT_EQ(rider.control->ShotsAtFront(), 1);
    // Time enough for a second shot to show up if he fired again on the way back.
    field.game.RunSeconds(1.5);
    EXPECT_EQ(rider.control->ShotsAtFront(), 1);
    EXPECT_GT(rider.role->GetObject()->LocalPosition().x, -218);  // on the way back
}
