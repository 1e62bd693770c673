/*
 * Follows gold runners across the screen and checks what they pay into DataManager and how
 * EnemyManager counts them. Payment is measured as the difference in gold around a hit, so the
 * starting balance doesn't matter. A runner that gets away is still reported as a death and added
 * to the dead count, which lets a gold level come to its end. Most tests use a gold level; one
 * uses a regular level to show that the same hit then pays nothing.
 */
#include "game/enemies/SwordmanGoldControl.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MeleeField.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"

namespace {

constexpr int kGoldLevel = 6;

struct Runner {
    eng::Object* obj;
    SwordmanGoldControl* control;
    RoleBase* role;
};

// The runner starts at the right, at x 900, and has been through one frame before a test reads its
// gold or position.
Runner MakeRunner(MeleeField& field) {
    eng::Object* obj = field.Enemy(EnemyType::SwordmanGold, 900, 100);
    field.game->Frame();
    return {obj, obj->GetComponent<SwordmanGoldControl>(), obj->GetComponent<RoleBase>()};
}

// Seconds until the runner is gone, with a light blow after 1 s when `hit`.
double EscapeTime(bool hit) {
    MeleeField field(kGoldLevel);
    Runner r = MakeRunner(field);
    eng::Ref<eng::Object> obj(r.obj);
    double t = 0;
    // The limit of 12 s ends the loop even if the runner never leaves; the caller would then see a
    // time of about 12.
    for (; obj && !obj->IsDestroyed() && t < 12; t += 1.0 / 60) {
        // Adding 1/60 repeatedly doesn't give exactly 1, so the time is compared with a tolerance.
        // It is far smaller than a frame, so the blow falls once, at the sixtieth step.
        if (hit && std::abs(t - 1) < 1e-6) r.role->Hit(1, true, true, false, false);
        field.game->Frame();
    }
    return t;
}

}  // namespace

// Each blow pays the share of the gold that it took of the hit points, rounded up.
TEST(SwordmanGoldControl, ABlowPaysItsShareOfTheGold) {
    // The last case deals 150 and still pays a share of 1.0: damage beyond the hit points earns no
    // more than all the gold.
    const std::pair<int, double> cases[] = {{50, 0.5}, {30, 0.3}, {1, 0.01}, {150, 1.0}};
    for (auto [damage, share] : cases) {
        MeleeField field(kGoldLevel);
        Runner r = MakeRunner(field);
        const int own = r.control->OwnGold();
        ASSERT_TRUE(own == 10 || own == 20);
        const int before = DataManager::Instance().Gold();
        r.role->Hit(damage, true, true, false, true);
        // With 10 gold, a blow of 1 gives 0.1, which rounds up to 1; with 20 gold, a blow of 30
        // gives 6. The 1e-9 keeps a product that floating point leaves just above a whole number
        // from being rounded up to the next.
        EXPECT_EQ(DataManager::Instance().Gold() - before, static_cast<int>(std::ceil(own * share - 1e-9)))
            << "damage " << damage << " of a runner with " << own;
    }
}

TEST(SwordmanGoldControl, ARunnerOnARegularLevelPaysNothing) {
    MeleeField field(7);
    Runner r = MakeRunner(field);
    const int before = DataManager::Instance().Gold();
    r.role->Hit(50, true, true, false, true);
    EXPECT_EQ(DataManager::Instance().Gold(), before);
}

TEST(SwordmanGoldControl, OneThatEscapesPaysNothingMoreAndCountsAsGone) {
    MeleeField field(kGoldLevel);
    Runner r = MakeRunner(field);
    eng::Ref<eng::Object> obj(r.obj);
    const float start = r.obj->Position().x;
    r.role->Hit(50, true, true, false, true);
    const int paid = DataManager::Instance().Gold();
    const int dead = EnemyManager::Instance().CurDeadEnemy();
    float lastX = start;
    ASSERT_TRUE(field.RunUntil([&] {
        // The position is recorded only while the runner exists, so lastX keeps the last place
        // where it was seen.
        if (obj && !obj->IsDestroyed()) lastX = obj->Position().x;
        return !obj || obj->IsDestroyed();
    }, 11));
    EXPECT_NEAR(lastX, -start, 60);  // it ran to the mirror place across the screen
    EXPECT_EQ(DataManager::Instance().Gold(), paid);
    EXPECT_EQ(EnemyManager::Instance().CurDeadEnemy(), dead + 1);
    ASSERT_EQ(field.deaths.size(), 1u);
    EXPECT_FALSE(field.deaths[0].isPlayer);
}

TEST(SwordmanGoldControl, AHitHoldsTheRunForThreeTenths) {
    // Both times move in steps of 1/60 s, so the tolerance of 0.04 allows for a difference of two
    // frames.
    EXPECT_NEAR(EscapeTime(true) - EscapeTime(false), 0.3, 0.04);
}

// A whole gold level left alone: every runner comes in from the right, crosses the screen and
// gets away; each counts as gone, and nothing is paid.
TEST(SwordmanGoldControl, RunnersLeftAloneAllGetAwayFromAGoldLevel) {
    MeleeField field(kGoldLevel);
    EnemyManager& enemies = EnemyManager::Instance();
    GameControl::Instance->StartRoutine(enemies.StartGame(true));
    const int before = DataManager::Instance().Gold();
    // An empty list isn't enough, since it can also be empty before the next runner is made;
    // creation must have ended too.
    ASSERT_TRUE(field.RunUntil([&] { return enemies.IsCreateEnd() && enemies.RoleList().empty(); }, 120));
    EXPECT_GE(enemies.TotalEnemy(), 3);
    EXPECT_EQ(enemies.CurDeadEnemy(), enemies.TotalEnemy());
    EXPECT_EQ(static_cast<int>(field.deaths.size()), enemies.TotalEnemy());
    for (const MeleeField::Death& death : field.deaths) EXPECT_FALSE(death.isPlayer);
    EXPECT_EQ(DataManager::Instance().Gold(), before);
}
