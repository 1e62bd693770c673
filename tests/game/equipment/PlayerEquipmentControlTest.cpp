/*
 * Checks what becomes of the old piece when the player changes weapon, helmet or shield, and what
 * a newly built player wears. Changes go through the player, its equipment control or DataManager,
 * and the tests then run frames before they look for removed objects. Objects that may vanish are
 * held by eng::Ref, which tests false once its object is gone, where a plain pointer would dangle.
 */
#include "game/equipment/PlayerEquipmentControl.h"

#include <gtest/gtest.h>

#include <string>

#include "WornField.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/equipment/EquipmentBase.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/QianKunHoop.h"
#include "game/equipment/QianKunHoopBig.h"

TEST(PlayerEquipmentControl, TheHeldWeaponIsTheOneChosen) {
    WornField field;
    eng::Object* holder = field.player->GetObject()->Find("Body/Upper/ArmFront/Weapon/Held");
    ASSERT_NE(holder, nullptr);
    for (int id = 1; id <= 14; ++id) {
        field.player->SetWeapon(id);
        field.game->Frame();
        ASSERT_NE(field.Equipment().WeaponObj(), nullptr) << "weapon " << id;
        EXPECT_EQ(field.Equipment().WeaponObj()->Name(), "WeaponPlayerShow" + std::to_string(id));
        EXPECT_EQ(holder->ChildCount(), 1) << "the one before is gone";
    }
}

// A knocked-off helmet flies out its five seconds whatever is put on after it; a worn one is
// taken off at once.
TEST(PlayerEquipmentControl, ChangingTheHelmetLeavesAFlyingOneToItsFall) {
    WornField field;
    field.Equipment().ChangeHelmet(1);
    EquipmentBase* first = field.Equipment().Helmet();
    first->HitFly({-1500, 0});
    ASSERT_TRUE(first->IsDestroy);
    eng::Ref<eng::Object> flying = first->GetObject();
    field.Equipment().ChangeHelmet(3);
    eng::Ref<eng::Object> worn = field.Equipment().Helmet()->GetObject();
    field.RunSeconds(2);
    EXPECT_TRUE(flying);
    field.Equipment().ChangeHelmet(0);
    field.game->Frame();
    EXPECT_FALSE(worn);
    EXPECT_EQ(field.Equipment().Helmet(), nullptr);
    EXPECT_TRUE(field.HeadArea()->Enabled()) << "no helmet, the head is open";
    EXPECT_TRUE(flying);
    // Together with the 2 seconds and the single frame before, this passes the five seconds since
    // the hit.
    field.RunSeconds(3.1);
    EXPECT_FALSE(flying);
}

TEST(PlayerEquipmentControl, AHoopChangedWhileItsRingIsOutTakesTheRingAlong) {
    WornField field;
    field.Equipment().ChangeShield(5);
    auto* hoop = dynamic_cast<QianKunHoop*>(field.Equipment().Shield());
    ASSERT_NE(hoop, nullptr);
    // The hoop has hits to spare, so this one opens the ring, a separate object that has to go
    // when the hoop is replaced.
    field.player->HitShield();
    ASSERT_NE(hoop->Big(), nullptr);
    eng::Ref<eng::Object> ring = hoop->Big()->GetObject();
    field.Equipment().ChangeShield(2);
    field.RunSeconds(0.05);
    EXPECT_FALSE(ring);
    // Passing true takes in inactive objects, so a hidden hoop left behind would make the count 2.
    EXPECT_EQ(field.player->GetObject()->GetComponentsInChildren<EquipmentBase>(true).size(), 1u);
    EXPECT_EQ(field.Equipment().Shield()->HitCount(), 2);
}

// A new battle builds the player again, with fresh pieces at their full counts.
TEST(PlayerEquipmentControl, ANewPlayerWearsTheEquippedPiecesAtFullCount) {
    WornField field;
    DataManager::Instance().ChangeHelmet(5);
    DataManager::Instance().ChangeShield(4);
    // Both pieces take a hit first, so a used count carried over to the new player would show.
    field.Equipment().Helmet()->HitFly({-1500, 0});
    field.player->HitShield();
    PlayerMgr::Instance().CreatePlayer(-1);
    // The fixture's own pointer still names the earlier player and must be renewed before the new
    // pieces are read.
    field.player = PlayerMgr::Instance().PlayerContrl.Get();
    const auto& catalogue = EquipmentDataManager::Instance();
    EXPECT_EQ(field.Equipment().Helmet()->HitCount(), catalogue.GetHelmetConfigData(5).ProtectCount);
    EXPECT_EQ(field.Equipment().Shield()->HitCount(), catalogue.GetShieldConfigData(4).BraveHits);
    EXPECT_EQ(field.Equipment().Helmet()->GetObject()->Name(), "Helmet5");
}
