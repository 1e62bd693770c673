/*
 * Sends bubbles from a mage to an ally and checks the flight, the shield that replaces the bubble
 * on arrival, and the single spear the shield absorbs. If the ally dies on the way, the bubble
 * stays where it is. The tests let the field run between steps, and they look for the shield as a
 * BubbleProtect under the ally's object.
 */
#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpear.h"
#include "game/enemies/BubbleProtect.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/WeaponBubble.h"

TEST(WeaponBubble, ItDriftsToTheAllyAndWrapsItInAShield) {
    ProjectileField field;
    RoleBase* mage = field.Body(900);  // out of reach of the shield, which is sized for the battle scale
    RoleBase* ally = field.Body(0);
    eng::Ref<eng::Object> bubble = WeaponManager::Instance().CreateBubble({300, 300, 0}, 1, mage, ally);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->Name(), "bubble");
    field.game.RunSeconds(1);
    // 150 units a second toward the ally, on the straight line between.
    ASSERT_TRUE(bubble);
    const float travelled = eng::Vec3::Distance(bubble->Position(), {300, 300, 0});
    EXPECT_NEAR(travelled, 150, 5);
    // The way from (300, 300) to the ally is about 424 units, or 2.8 seconds at 150 a second, so
    // 3.5 seconds in all are enough to arrive.
    field.game.RunSeconds(2.5);
    EXPECT_FALSE(bubble);
    auto* shield = ally->GetObject()->GetComponentInChildren<BubbleProtect>();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(shield->Role(), ally);
    // The shield is a child of the ally, so this offset of 28 upward stays the same wherever the
    // ally moves.
    EXPECT_EQ(shield->GetObject()->LocalPosition(), (eng::Vec3{0, 28, 0}));
}

TEST(WeaponBubble, ABubbleWhoseAllyDiedStopsWhereItIs) {
    ProjectileField field;
    RoleBase* ally = field.Body(0);
    eng::Object* bubble = WeaponManager::Instance().CreateBubble({600, 400, 0}, 1, nullptr, ally);
    // From (600, 400) the ally is about 721 units away and half a second covers about 75, so the
    // bubble is still well on its way when the ally dies.
    field.game.RunSeconds(0.5);
    ally->Hit(100, false, false, false, false);
    ally->SetStatus(true);
    const eng::Vec3 at = bubble->Position();
    field.game.RunSeconds(1);
    EXPECT_EQ(bubble->Position(), at);
}

TEST(WeaponBubble, TheShieldSwallowsOneSpearAndBreaks) {
    ProjectileField field;
    RoleBase* ally = field.Body(0);
    // Created only 60 above the ally, so that 0.2 seconds are enough for it to become a shield.
    eng::Object* bubble = WeaponManager::Instance().CreateBubble({0, 60, 0}, 1, nullptr, ally);
    ASSERT_NE(bubble, nullptr);
    field.game.RunSeconds(0.2);
    ASSERT_NE(ally->GetObject()->GetComponentInChildren<BubbleProtect>(), nullptr);

    eng::Ref<eng::Object> spear = WeaponManager::Instance().CreateSpear(field.LaunchPoint(-400, kHeadY, 0), 100000, true,
                                                                       nullptr, 1);
    spear->GetComponent<WeaponSpear>()->SetDefaultGS(0);
    field.game.RunSeconds(0.4);
    EXPECT_FALSE(spear);
    // The spear is gone and the ally has lost nothing, so the shield took the whole hit.
    EXPECT_EQ(ally->Hp(), 100);
    EXPECT_EQ(ally->GetObject()->GetComponentInChildren<BubbleProtect>(), nullptr);
}
