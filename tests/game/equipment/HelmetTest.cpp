#include "game/equipment/Helmet.h"

#include <gtest/gtest.h>

#include <string>

#include "WornField.h"
#include "engine/anim/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/battle/PlayerControl.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/RoleControlBase.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/PlayerEquipmentControl.h"

namespace {

bool AreaOn(const EquipmentBase& piece) { return piece.GetObject()->GetComponent<eng::Collider2D>()->Enabled(); }

}  // namespace

// Every helmet of the table on the player: each hit but the last makes the player flinch and
// leaves the head covered; the last knocks the helmet off and bares the head.
TEST(Helmet, APlayersHelmetTakesItsTableHitsAndOnlyTheLastBaresTheHead) {
    WornField field;
    auto* anim = field.player->GetComponent<eng::Animator>();
    const auto& catalogue = EquipmentDataManager::Instance();
    for (int id = 1; id <= catalogue.TotalHelmetCount; ++id) {
        field.Equipment().ChangeHelmet(id);
        EquipmentBase* helmet = field.Equipment().Helmet();
        ASSERT_NE(helmet, nullptr) << "helmet " << id;
        const int hits = catalogue.GetHelmetConfigData(id).ProtectCount;
        ASSERT_GT(hits, 0) << "helmet " << id;
        for (int hit = 1; hit < hits; ++hit) {
            anim->ResetTrigger("hit");
            helmet->HitFly({-1500, -200});
            EXPECT_TRUE(anim->IsTriggerSet("hit")) << "helmet " << id << " hit " << hit;
            EXPECT_FALSE(helmet->IsDestroy) << "helmet " << id << " hit " << hit;
            EXPECT_TRUE(AreaOn(*helmet));
            EXPECT_FALSE(field.HeadArea()->Enabled()) << "helmet " << id << " hit " << hit;
        }
        helmet->HitFly({-1500, -200});
        EXPECT_TRUE(helmet->IsDestroy) << "helmet " << id;
        EXPECT_FALSE(AreaOn(*helmet));
        EXPECT_TRUE(field.HeadArea()->Enabled()) << "helmet " << id;
        // The player's own helmet tumbles away by itself, back over the player's shoulder.
        EXPECT_EQ(helmet->GetObject()->Parent(), nullptr);
        field.RunSeconds(0.05);
        auto* body = helmet->GetObject()->GetComponent<eng::RigidBody2D>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->IsDynamic());
        EXPECT_LT(body->Velocity().x, 0) << "helmet " << id;
    }
}

// Through the real contact rules: no head shot while the helmet holds.
TEST(Helmet, EnemyArrowsAtAHelmetedHeadTakeNothingUntilTheHelmetIsOff) {
    WornField field;
    field.Equipment().ChangeHelmet(2);  // two hits
    ASSERT_EQ(field.Equipment().Helmet()->HitCount(), 2);
    for (int arrow = 1; arrow <= 2; ++arrow) {
        field.ArrowAtHead();
        field.RunSeconds(0.4);
        EXPECT_EQ(field.PlayerHp(), 300) << "arrow " << arrow;
    }
    EXPECT_TRUE(field.Equipment().Helmet()->IsDestroy);
    field.ArrowAtHead();
    field.RunSeconds(0.4);
    EXPECT_EQ(field.PlayerHp(), 300 - 204) << "the bared head takes the head shot";
}

TEST(Helmet, AHelmetWithNoHitsLeavesTheHeadOpen) {
    WornField field;
    field.Equipment().ChangeHelmet(1);
    EquipmentBase* helmet = field.Equipment().Helmet();
    helmet->SetHitCount(0, true);
    EXPECT_FALSE(AreaOn(*helmet));
    EXPECT_TRUE(field.HeadArea()->Enabled());
    field.ArrowAtHead();
    field.RunSeconds(0.4);
    EXPECT_EQ(field.PlayerHp(), 300 - 204);
}

// An enemy's helmet goes at the first blow, popping up from a holder of its own; about one
// wearer in five is left dazed. The catalogue's last helmet is never handed to an enemy.
TEST(Helmet, AnEnemysHelmetFliesAtTheFirstHitAndSometimesStuns) {
    WornField field;
    const std::string last = "Helmet" + std::to_string(EquipmentDataManager::Instance().TotalHelmetCount);
    int stunned = 0;
    const int enemies = 40;
    for (int i = 0; i < enemies; ++i) {
        eng::Object* enemy = field.HelmetedEnemy(EnemyType::Archer, 400);
        auto* helmet = enemy->GetComponentInChildren<Helmet>();
        ASSERT_NE(helmet, nullptr);
        EXPECT_NE(helmet->GetObject()->Name(), last);
        EXPECT_EQ(helmet->HitCount(), 1);
        eng::Collider2D* head = enemy->Find("Body/Head")->GetComponent<eng::Collider2D>();
        EXPECT_FALSE(head->Enabled()) << "covered";
        helmet->HitFly({2000, -100});
        EXPECT_TRUE(helmet->IsDestroy);
        EXPECT_TRUE(head->Enabled());
        eng::Object* holder = helmet->GetObject()->Parent();
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(holder->Name(), "HelmetFly");
        EXPECT_EQ(holder->Parent(), nullptr);
        if (enemy->GetComponent<RoleControlBase>()->IsStunned()) {
            ++stunned;
            EXPECT_NE(enemy->Find("Body/Head/EnemyStunned"), nullptr);
        }
        field.RunSeconds(0.05);
        EXPECT_GT(holder->GetComponent<eng::RigidBody2D>()->Velocity().y, 0) << "it pops upward";
        field.world.Scene().Destroy(enemy);
    }
    EXPECT_GE(stunned, 3);
    EXPECT_LE(stunned, 16);
}

// A revived player's cover is met first: it swallows the arrow, and the helmet under it keeps
// both its hits.
TEST(Helmet, ACoverTakesTheArrowBeforeTheHelmet) {
    WornField field;
    field.Equipment().ChangeHelmet(2);
    field.player->CreateProtectiveCover();
    ASSERT_TRUE(field.player->IsHasProtectiveCover());
    field.ArrowAtHead();
    field.RunSeconds(0.4);
    EXPECT_FALSE(field.player->IsHasProtectiveCover());
    EXPECT_EQ(field.Equipment().Helmet()->HitCount(), 2);
    EXPECT_EQ(field.PlayerHp(), 300);
    field.ArrowAtHead();
    field.RunSeconds(0.4);
    EXPECT_EQ(field.Equipment().Helmet()->HitCount(), 1) << "the next arrow meets the helmet";
}
