/*
 * Follows the head mage's throw, in which the held head disappears while its flying copy is out.
 * The control stays in its attack until that flying head no longer exists, and only then can the
 * next throw start. One test lets the head land or burst, the other destroys it in flight, and
 * both expect the cycle to go on.
 */
#include "game/enemies/HeadMageControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "engine/scene/Scene.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/HeadMageRole.h"

namespace {

// Entries in the list can be empty references, so each is tested before its name is read. Null
// means no head is in flight.
eng::Object* FlyingHead() {
    for (const auto& w : WeaponManager::Instance().WeaponList())
        if (w && w->Name() == "headmage") return w.Get();
    return nullptr;
}

}  // namespace

TEST(HeadMageControl, TheHeldHeadGoesWithTheThrowAndTheNextWaitsForItsLanding) {
    MeleeField field;
    eng::Object* mage = field.Enemy(EnemyType::HeadMage, 300, 100);
    auto* control = mage->GetComponent<HeadMageControl>();
    eng::Object* held = mage->GetComponent<HeadMageRole>()->WeaponPosTrans.Get();
    ASSERT_TRUE(field.RunUntil([] { return FlyingHead() != nullptr; }, 4));
    EXPECT_FALSE(held->ActiveSelf());
    EXPECT_TRUE(control->IsAttacking());
    // The reference turns empty once the head is destroyed, which is how the wait below sees the
    // landing.
    eng::Ref<eng::Object> head = FlyingHead();
    // It lands on the player (or bursts on the ground) and the mage holds a new one.
    ASSERT_TRUE(field.RunUntil([&] { return !head; }, 3));
    EXPECT_FALSE(control->IsAttacking());
    EXPECT_TRUE(held->ActiveSelf());
    EXPECT_LT(field.PlayerHp(), 300);
    EXPECT_TRUE(field.RunUntil([] { return FlyingHead() != nullptr; }, 3)) << "and throws again";
}

TEST(HeadMageControl, AHeadLostOffTheFieldStillEndsTheThrow) {
    MeleeField field;
    eng::Object* mage = field.Enemy(EnemyType::HeadMage, 300, 100);
    auto* control = mage->GetComponent<HeadMageControl>();
    ASSERT_TRUE(field.RunUntil([] { return FlyingHead() != nullptr; }, 4));
    // Gone without touching anything, as a miss far off the field goes.
    field.world.Scene().Destroy(FlyingHead());
    // No collision reports this loss, so the control has to notice the missing head by itself; it
    // is given two frames.
    field.game->Frame();
    field.game->Frame();
    EXPECT_FALSE(control->IsAttacking());
    EXPECT_TRUE(field.RunUntil([] { return FlyingHead() != nullptr; }, 3));
}
