/*
 * Tests the rules by which a throw gets its effect, across several weapons. The first throw of a
 * weapon in a battle can be granted the effect whatever the chance, and that use is then recorded
 * in both the catalogue and the store. Weapon 1 is left out of this, and weapons 13 and 14 need a
 * head shot instead. The outcome is read from the effect on the thrown spear.
 */
#include <gtest/gtest.h>

#include "EffectField.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/WeaponEffectBase.h"

TEST(WeaponEffectBase, WeaponOneNeverTriggersNotEvenOnItsFirstThrow) {
    EffectField field;
    for (int i = 0; i < 5; ++i) {
        WeaponSpear* spear = field.Throw(1, -200, 400);
        EXPECT_FALSE(EffectField::Effect(spear)->IsHasEffect()) << "throw " << i;
        EXPECT_FALSE(EffectField::Effect(spear)->EffectHasObj->ActiveSelf());
    }
    // Not even the first use is recorded for this weapon, so the catalogue stays at 0 and the
    // store gets no key.
    EXPECT_EQ(EquipmentDataManager::Instance().WeaponFirstUseDic[1], 0);
    EXPECT_FALSE(field.world.Store().Has("WeaponFirstUse1"));
}

TEST(WeaponEffectBase, TheFirstThrowOfWeaponFiveInABattlePaysTwoGoldEvenAtChanceZero) {
    EffectField field(100, 0);
    auto& catalogue = EquipmentDataManager::Instance();
    auto& data = DataManager::Instance();

    // Outside a battle the first use is not spent.
    GameControl::Instance->IsStart = false;
    EXPECT_FALSE(EffectField::Effect(field.Throw(5, -200, 400))->IsHasEffect());
    EXPECT_EQ(catalogue.WeaponFirstUseDic[5], 0);
    GameControl::Instance->IsStart = true;

    RoleBase* enemy = field.Body(0);
    const int gold = data.Gold();
    WeaponSpear* first = field.Throw(5, -200, kTorsoY);
    EXPECT_TRUE(EffectField::Effect(first)->IsHasEffect());
    EXPECT_TRUE(EffectField::Effect(first)->EffectHasObj->ActiveSelf());
    field.Run(0.3);
    // The enemy has to survive: a kill pays gold as well, and the gain below would then not be the
    // effect's alone.
    EXPECT_EQ(enemy->Hp(), 100 - 56);  // a torso hit, no kill
    EXPECT_EQ(data.Gold(), gold + 2);
    EXPECT_EQ(field.Count("AddGold2"), 1);
    EXPECT_FALSE(EffectField::Effect(first)->EffectHasObj->ActiveSelf());  // spent on the hit
    EXPECT_EQ(catalogue.WeaponFirstUseDic[5], 1);
    // The store key is WeaponFirstUse followed by the weapon's number.
    EXPECT_EQ(field.world.Store().GetInt("WeaponFirstUse5"), 1);

    // Later throws follow the chance: none at 0.
    RoleBase* second = field.Body(300);
    // Starts at x 100, past the first body, so the second one is the one it meets.
    WeaponSpear* later = field.Throw(5, 100, kTorsoY);
    EXPECT_FALSE(EffectField::Effect(later)->IsHasEffect());
    field.Run(0.3);
    EXPECT_EQ(second->Hp(), 100 - 56);
    EXPECT_EQ(data.Gold(), gold + 2);
}

TEST(WeaponEffectBase, ChanceDecidesEveryThrowAfterTheFirst) {
    EffectField always(100, 0);
    always.Throw(2, -200, 400);  // the first use
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(EffectField::Effect(always.Throw(2, -200, 400))->IsHasEffect());
}

TEST(WeaponEffectBase, WeaponsThirteenAndFourteenFireOnlyOnTheThrowAfterAHeadShot) {
    EffectField field(100);
    for (int id : {13, 14}) {
        field.player->SetWeapon(id);
        // Chance 100 and a first use: neither counts without a head shot.
        EXPECT_FALSE(EffectField::Effect(field.Throw(id, -200, 400))->IsHasEffect()) << id;
        // One head shot pays for one throw: of the three throws for each weapon just the middle
        // one has the effect, and it clears both flags.
        field.player->MakeHeadShot();
        WeaponSpear* charged = field.Throw(id, -200, 400);
        EXPECT_TRUE(EffectField::Effect(charged)->IsHasEffect()) << id;
        EXPECT_FALSE(field.player->IsTriggerEffect13);
        EXPECT_FALSE(field.player->IsTriggerSpecialEffect);
        EXPECT_FALSE(EffectField::Effect(field.Throw(id, -200, 400))->IsHasEffect()) << id << ": the charge is spent";
    }
}
