/*
 * Checks the two effects that tell the player something was gained: a burst of gold particles at a
 * point and a view of one or two obtained items. Both come from one manager, which makes its
 * objects on first use and keeps them for later calls. The tests step game time to either side of
 * each delay.
 */
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/rewards/EquipmentGetCell.h"
#include "game/rewards/EquipmentGetView.h"
#include "game/rewards/GetEffectManager.h"
#include "rewards/BoxFixture.h"

using box_test::BoxBattle;

namespace {

// Sums the live particles of the effect and its children. An effect can be active while it still
// waits to emit, so ActiveInHierarchy alone would not tell.
int Particles(eng::Object* effect) {
    int n = 0;
    for (auto* ps : effect->GetComponentsInChildren<eng::ParticleSystem>()) n += ps->ParticleCount();
    return n;
}

float X(const EquipmentGetCell& cell) { return cell.GetObject()->GetComponent<eng::RectTransform>()->AnchoredPosition().x; }

}  // namespace

TEST(GetEffectManager, OneItemsGoldComesOnceAndMoreComesTwiceHalfASecondApart) {
    BoxBattle battle(3);
    GetEffectManager& effects = GetEffectManager::Instance();
    effects.ShowGoldGetEffect({100, 50, 0}, 1);
    battle.Frame();
    ASSERT_NE(effects.GoldGetEffect(0), nullptr);
    EXPECT_GT(Particles(effects.GoldGetEffect(0)), 0);
    EXPECT_FLOAT_EQ(effects.GoldGetEffect(0)->Position().x, 100);
    // The second copy is made only once a gain of several items needs it.
    EXPECT_EQ(effects.GoldGetEffect(1), nullptr) << "one item: one copy";

    battle.Run(2);
    effects.ShowGoldGetEffect({-200, 0, 0}, 3);
    // 0.3 s and then 0.6 s after the call, on either side of the half-second delay.
    battle.Run(0.3);
    ASSERT_NE(effects.GoldGetEffect(1), nullptr);
    EXPECT_TRUE(effects.GoldGetEffect(1)->ActiveInHierarchy());
    EXPECT_GT(Particles(effects.GoldGetEffect(0)), 0);
    EXPECT_EQ(Particles(effects.GoldGetEffect(1)), 0) << "the second copy waits half a second";
    battle.Run(0.3);
    EXPECT_GT(Particles(effects.GoldGetEffect(1)), 0);
    EXPECT_FLOAT_EQ(effects.GoldGetEffect(1)->Position().x, -200);
}

TEST(GetEffectManager, TheObtainedViewCentresOneItemAndSpreadsTwoThenGoes) {
    BoxBattle battle(3);
    GetEffectManager& effects = GetEffectManager::Instance();
    // Items are given as pairs of kind and id: 3 is a weapon, and 5 below is a shield.
    effects.ShowView(3, 11);
    EquipmentGetView* view = effects.View();
    ASSERT_NE(view, nullptr);
    EquipmentGetCell& one = *view->EquipmentGetCell1;
    EquipmentGetCell& two = *view->EquipmentGetCell2;
    EXPECT_FLOAT_EQ(X(one), 0);
    EXPECT_FALSE(two.GetObject()->ActiveSelf());
    const eng::Color rare = EquipmentDataManager::Instance().GetWeaponColor(11);
    EXPECT_FLOAT_EQ(one.BgImg->GetColor().b, rare.b) << "a weapon on its rarity colour";
    battle.Run(1.0);
    EXPECT_TRUE(view->GetObject()->ActiveSelf());
    // 1.6 s in all, just past the 1.5 s the view stays.
    battle.Run(0.6);
    EXPECT_FALSE(view->GetObject()->ActiveSelf()) << "gone 1.5 s after opening";

    effects.ShowView(3, 2, 5, 1);
    EXPECT_EQ(effects.View(), view) << "made once";
    EXPECT_TRUE(two.GetObject()->ActiveSelf());
    EXPECT_GT(X(two), 0);
    // The pair sits evenly about the centre, the first item on the left.
    EXPECT_FLOAT_EQ(X(one), -X(two));
    EXPECT_FLOAT_EQ(two.BgImg->GetColor().b, 1) << "a shield on white";
}
