/*
 * Follows a shielded swordman from its ledge to the ground and checks when it drops: ten seconds
 * after the shooter it guards falls, ten seconds after its first frame if it guards nobody, and
 * half a second after its shield breaks. MakeGuard spawns it and runs one frame, then UntilDrop
 * steps the field to measure the wait. The last test instead goes through EnemyManager, to see the
 * column the guard takes and gives back.
 */
#include "game/enemies/SwordmanShieldHigherControl.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "MeleeField.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/EnemyManager.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/Shield.h"

namespace {

struct Guard {
    eng::Object* obj;
    SwordmanShieldHigherControl* control;
};

// The guarded role is set before the frame runs, so the guard's first frame already has someone to
// watch. Passing null leaves it with nobody to guard.
Guard MakeGuard(MeleeField& field, RoleBase* guarded) {
    eng::Object* obj = field.Enemy(EnemyType::SwordmanShieldHigher, 100, 150);
    auto* control = obj->GetComponent<SwordmanShieldHigherControl>();
    if (guarded) control->SetRole(guarded);
    field.game->Frame();
    return {obj, control};
}

// Seconds from now until the guard starts to come down.
double UntilDrop(MeleeField& field, Guard g) {
    double t = 0;
    // The 20 second limit ends the loop for a guard that stays up; the result is then about 20,
    // which fails the checks for 10 and 0.5. A guard already falling gives 0.
    while (!g.control->IsInFallDown() && t < 20) {
        field.game->Frame();
        t += 1.0 / 60;
    }
    return t;
}

}  // namespace

TEST(SwordmanShieldHigherControl, ItGuardsUntilTenSecondsAfterItsShooterFell) {
    MeleeField field;
    eng::Object* archer = field.Enemy(EnemyType::Archer, 300, 150);
    Guard g = MakeGuard(field, archer->GetComponent<RoleBase>());
    field.RunSeconds(3);
    EXPECT_FALSE(g.control->IsInFallDown());
    EXPECT_FLOAT_EQ(g.obj->LocalPosition().x, 100);
    // Three seconds have passed on the ledge by now. A countdown running since the first frame
    // would leave about 7 seconds, so the 10 measured next shows that it starts at the shooter's
    // fall.
    archer->GetComponent<RoleBase>()->SetStatus(true);
    EXPECT_NEAR(UntilDrop(field, g), 10, 0.05);
    EXPECT_EQ(g.control->GetStatus(), SwordmanShieldHigherControl::WithShield);
    // Two seconds down to the ground, then in behind the shield at 180 a second.
    field.RunSeconds(1);
    EXPECT_GT(g.obj->LocalPosition().y, EnemyManager::Instance().SwordmanStartPos.y + 50);
    // About one second of the descent remains, and 1.1 leaves a tenth to spare.
    ASSERT_TRUE(field.RunUntil([&] { return !g.control->IsInFallDown(); }, 1.1));
    EXPECT_FLOAT_EQ(g.obj->LocalPosition().y, EnemyManager::Instance().SwordmanStartPos.y);
    EXPECT_FLOAT_EQ(g.control->MoveSpeed(), -180);
    const float x = g.obj->LocalPosition().x;
    field.RunSeconds(1);
    // At 180 a second a frame covers 3 units, so the tolerance of 6 is two frames of walking.
    EXPECT_NEAR(g.obj->LocalPosition().x, x - 180, 6);
}

TEST(SwordmanShieldHigherControl, WithNobodyToGuardItDropsTenSecondsAfterItsFirstFrame) {
    MeleeField field;
    Guard g = MakeGuard(field, nullptr);
    EXPECT_NEAR(UntilDrop(field, g), 10, 0.05);
}

TEST(SwordmanShieldHigherControl, AShieldBrokenOnTheLedgeBringsItDownHalfASecondLaterAtFullPace) {
    MeleeField field;
    eng::Object* archer = field.Enemy(EnemyType::Archer, 300, 150);
    Guard g = MakeGuard(field, archer->GetComponent<RoleBase>());
    auto* shield = g.obj->GetComponentInChildren<Shield>();
    ASSERT_NE(shield, nullptr);
    shield->HitFly({-2000, 0});
    EXPECT_FALSE(shield->IsDestroy);  // two hits on the ledge too
    shield->HitFly({-2000, 0});
    EXPECT_TRUE(shield->IsDestroy);
    // Nothing has run since the second hit, so the half second is measured from the moment the
    // shield broke. The archer is still alive, so its fall cannot be what starts the drop.
    EXPECT_NEAR(UntilDrop(field, g), 0.5, 0.05);
    EXPECT_EQ(g.control->GetStatus(), SwordmanShieldHigherControl::WithoutShield);
    ASSERT_TRUE(field.RunUntil([&] { return !g.control->IsInFallDown(); }, 2.1));
    // Without the shield it walks at twice the 180 of a guard that kept it.
    EXPECT_FLOAT_EQ(g.control->MoveSpeed(), -360);
}

// Placed in front of a shooter it guards that one, and its column stays taken until it is dead,
// even after it came down from it.
TEST(SwordmanShieldHigherControl, ItsDeathOnTheGroundFreesTheColumnItTook) {
    MeleeField field;
    EnemyManager& enemies = EnemyManager::Instance();
    eng::Object* archer = field.Enemy(EnemyType::Archer, EnemyManager::ColumnX(2), 150);
    eng::Object* obj = EnemyFactory::Instance().CreateEnemy(0, EnemyType::SwordmanShieldHigher);
    auto* role = obj->GetComponent<RoleBase>();
    auto* control = obj->GetComponent<SwordmanShieldHigherControl>();
    enemies.AddRole(role);
    // SetRole is not called in this test. Once placed, the guard already has the archer of column
    // 2 as its charge and stands in column 1.
    obj->SetLocalPosition(enemies.GenerateEnemyPos(EnemyType::SwordmanShieldHigher));
    EXPECT_FLOAT_EQ(obj->LocalPosition().x, EnemyManager::ColumnX(1));
    EXPECT_EQ(control->RoleProtected(), archer->GetComponent<RoleBase>());
    // Asks the manager again on each call, so the same check serves before the drop, after the
    // landing and after the death.
    const auto taken = [&] {
        const std::vector<int>& columns = enemies.OccupiedColumns();
        return std::find(columns.begin(), columns.end(), 1) != columns.end();
    };
    EXPECT_TRUE(taken());
    field.game->Frame();
    auto* shield = obj->GetComponentInChildren<Shield>();
    shield->HitFly({-2000, 0});
    shield->HitFly({-2000, 0});
    // IsInFallDown is also false while the guard still waits on the ledge, so the status must have
    // left 0 too, or the wait could end before the drop began. The 3 seconds cover the half second
    // of delay and the two of falling.
    ASSERT_TRUE(field.RunUntil([&] { return control->GetStatus() != 0 && !control->IsInFallDown(); }, 3));
    EXPECT_FLOAT_EQ(obj->LocalPosition().y, enemies.SwordmanStartPos.y);
    EXPECT_TRUE(taken());
    // The role is marked dead first and then reported to the manager; the column is checked only
    // after both.
    role->SetStatus(true);
    enemies.Dead(role, true, true);
    EXPECT_FALSE(taken());
}
