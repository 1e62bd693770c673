#include "game/equipment/Shield.h"

#include <gtest/gtest.h>

#include "WornField.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/battle/PlayerControl.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/PlayerEquipmentControl.h"

// Every shield of the table, the hoop among them, takes as many melee blows as its row says,
// each whole: the player loses nothing until the shield is gone.
TEST(Shield, EveryShieldTakesItsTableHitsOfMeleeBlowsWhole) {
    WornField field;
    const auto& catalogue = EquipmentDataManager::Instance();
    for (int id = 1; id <= catalogue.TotalShieldCount; ++id) {
        field.Equipment().ChangeShield(id);
        const int hits = catalogue.GetShieldConfigData(id).BraveHits;
        for (int hit = 1; hit <= hits; ++hit) {
            ASSERT_TRUE(field.player->IsHasShield()) << "shield " << id << " before hit " << hit;
            field.player->HitShield();
            field.RunSeconds(0.3);
        }
        EXPECT_FALSE(field.player->IsHasShield()) << "shield " << id;
        EXPECT_EQ(field.PlayerHp(), 300) << "shield " << id;
    }
}

TEST(Shield, AShieldOfThreeHitsHoldsTwiceAndFallsOnTheThirdTellingItsOwnerOnce) {
    WornField field;
    field.Equipment().ChangeShield(3);
    EquipmentBase* shield = field.Equipment().Shield();
    ASSERT_EQ(shield->HitCount(), 3);
    int falls = 0;
    shield->SetCallback(std::function<void()>([&] { ++falls; }));
    shield->HitFly({-1500, 0});
    shield->HitFly({-1500, 0});
    EXPECT_FALSE(shield->IsDestroy);
    EXPECT_EQ(falls, 0);
    shield->HitFly({-1500, 0});
    EXPECT_TRUE(shield->IsDestroy);
    EXPECT_FALSE(shield->GetObject()->GetComponent<eng::Collider2D>()->Enabled());
    shield->HitFly({-1500, 0});  // a late blow on the falling shield
    EXPECT_EQ(falls, 1);
    EXPECT_EQ(shield->GetObject()->Parent(), nullptr);
    eng::Ref<eng::Object> flying = shield->GetObject();
    field.RunSeconds(4.9);
    EXPECT_TRUE(flying) << "it tumbles for five seconds";
    field.RunSeconds(0.2);
    EXPECT_FALSE(flying);
}

// Any shield of the catalogue may go to an enemy, and it goes at the first blow: a plain one pops
// up from a holder of its own, the hoop drops off the arm.
TEST(Shield, AnEnemysShieldGoesAtTheFirstBlow) {
    WornField field;
    for (int i = 0; i < 8; ++i) {
        eng::Object* enemy = field.ShieldedEnemy(EnemyType::Caster, 400);
        auto* piece = enemy->GetComponentInChildren<EquipmentBase>();
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->HitCount(), 1);
        eng::Object* arm = piece->GetObject()->Parent();
        piece->HitFly({2000, -300});
        EXPECT_TRUE(piece->IsDestroy);
        EXPECT_NE(piece->GetObject()->Parent(), arm);
        EXPECT_EQ(enemy->GetComponentInChildren<EquipmentBase>(true), nullptr) << "nothing opened around the enemy";
        if (dynamic_cast<Shield*>(piece)) {
            eng::Object* holder = piece->GetObject()->Parent();
            ASSERT_NE(holder, nullptr);
            EXPECT_EQ(holder->Name(), "ShieldFly");
            field.RunSeconds(0.05);
            EXPECT_GT(holder->GetComponent<eng::RigidBody2D>()->Velocity().y, 0);
        }
        field.world.Scene().Destroy(enemy);
        field.game->Frame();
    }
}
