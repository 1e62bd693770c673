#include "game/enemies/BubbleMageControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "game/enemies/BubbleProtect.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"

namespace {

bool Bubbled(const RoleBase* role) { return role->GetObject()->GetComponentInChildren<BubbleProtect>() != nullptr; }

}  // namespace

TEST(BubbleMageControl, ItShieldsTheFirstBareAllyAndItselfWhenNoneIsLeft) {
    MeleeField field;
    // The ally stands behind the mage, so that a bubble on its way meets nobody else.
    RoleBase* mage = field.Enemy(EnemyType::BubbleMage, 200, 100)->GetComponent<RoleBase>();
    RoleBase* ally = field.Enemy(EnemyType::Archer, 500, 100)->GetComponent<RoleBase>();
    ally->GetComponent<RoleControlBase>()->SetEnabled(false);  // a target, not a shooter
    auto* control = mage->GetComponent<BubbleMageControl>();
    EXPECT_EQ(control->FindAnglePowerAndAttack(), ally);
    ASSERT_TRUE(field.RunUntil([&] { return Bubbled(ally); }, 8));
    EXPECT_FALSE(Bubbled(mage));
    EXPECT_EQ(control->FindAnglePowerAndAttack(), mage);
    ASSERT_TRUE(field.RunUntil([&] { return Bubbled(mage); }, 8));
    EXPECT_TRUE(Bubbled(ally));
}
