#include "game/equipment/QianKunHoop.h"

#include <gtest/gtest.h>

#include "WornField.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/battle/PlayerControl.h"
#include "game/equipment/PlayerEquipmentControl.h"
#include "game/equipment/QianKunHoopBig.h"

namespace {

constexpr int kHoopId = 5;

QianKunHoop* WearHoop(WornField& field, int hits) {
    field.Equipment().ChangeShield(kHoopId);
    auto* hoop = dynamic_cast<QianKunHoop*>(field.Equipment().Shield());
    if (hoop) hoop->SetHitCount(hits, true);
    return hoop;
}

}  // namespace

// Three hits: the first opens the ring with two, the ring takes one, and left alone it closes
// back into the hoop with the one it has; the hoop's next hit knocks it off.
TEST(QianKunHoop, TheRingOpensTakesBlowsAndClosesBackWithWhatItHasLeft) {
    WornField field;
    QianKunHoop* hoop = WearHoop(field, 3);
    ASSERT_NE(hoop, nullptr);
    field.player->HitShield();
    QianKunHoopBig* ring = hoop->Big();
    ASSERT_NE(ring, nullptr);
    eng::Ref<eng::Object> ringObj = ring->GetObject();
    EXPECT_EQ(ringObj->Parent(), field.player->GetObject()) << "round the whole player";
    EXPECT_EQ(ring->HitCount(), 2);
    EXPECT_FALSE(hoop->GetObject()->ActiveSelf());
    EXPECT_TRUE(hoop->IsDestroy);
    field.RunSeconds(0.3);
    EXPECT_TRUE(field.player->IsHasShield()) << "the ring is up";
    field.player->HitShield();
    EXPECT_EQ(ring->HitCount(), 1);
    EXPECT_FALSE(ring->IsDestroy);

    field.RunSeconds(3.6);  // past the ring's 3.5 s and its closing
    EXPECT_FALSE(ringObj);
    EXPECT_EQ(hoop->Big(), nullptr);
    EXPECT_TRUE(hoop->GetObject()->ActiveSelf());
    EXPECT_EQ(hoop->HitCount(), 1);
    EXPECT_TRUE(field.player->IsHasShield());

    field.player->HitShield();
    EXPECT_EQ(hoop->Big(), nullptr) << "no ring from the last hit";
    EXPECT_TRUE(hoop->IsDestroy);
    EXPECT_EQ(hoop->GetObject()->Parent(), nullptr);
    EXPECT_FALSE(field.player->IsHasShield());
    EXPECT_EQ(field.PlayerHp(), 300);
}

TEST(QianKunHoop, AHoopOfOneHitIsKnockedOffWithoutARing) {
    WornField field;
    QianKunHoop* hoop = WearHoop(field, 1);
    ASSERT_NE(hoop, nullptr);
    field.player->HitShield();
    EXPECT_EQ(hoop->Big(), nullptr);
    EXPECT_EQ(field.player->GetObject()->GetComponentInChildren<QianKunHoopBig>(true), nullptr);
    EXPECT_TRUE(hoop->IsDestroy);
    EXPECT_FALSE(field.player->IsHasShield());
}

// The ring's last hit breaks it: it stops protecting at once, then falls; nothing is left to
// take the next blow.
TEST(QianKunHoop, TheRingsLastHitBreaksItAndItFalls) {
    WornField field;
    QianKunHoop* hoop = WearHoop(field, 2);
    field.player->HitShield();
    QianKunHoopBig* ring = hoop->Big();
    ASSERT_NE(ring, nullptr);
    field.RunSeconds(0.3);
    field.player->HitShield();
    EXPECT_TRUE(ring->IsDestroy);
    EXPECT_FALSE(ring->GetObject()->GetComponent<eng::Collider2D>()->Enabled());
    EXPECT_FALSE(field.player->IsHasShield());
    field.RunSeconds(0.5);
    EXPECT_EQ(ring->GetObject()->Parent(), nullptr);
    EXPECT_TRUE(ring->GetObject()->GetComponent<eng::RigidBody2D>()->IsDynamic());
    field.player->HitShield();  // nothing takes it, and nothing breaks
    EXPECT_FALSE(field.player->IsHasShield());
    field.RunSeconds(0.5);
    EXPECT_LT(ring->GetObject()->Position().y, field.player->GetObject()->Position().y) << "it falls";
}

// Through the real contact rules: the open ring stops an enemy arrow well before the player.
TEST(QianKunHoop, TheOpenRingStopsAnArrowAimedAtTheHead) {
    WornField field;
    QianKunHoop* hoop = WearHoop(field, 3);
    field.player->HitShield();
    ASSERT_NE(hoop->Big(), nullptr);
    field.RunSeconds(0.3);
    field.ArrowAtHead(400);
    field.RunSeconds(0.4);
    EXPECT_EQ(field.PlayerHp(), 300);
    EXPECT_EQ(hoop->Big()->HitCount(), 1);
}
