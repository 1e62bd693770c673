/*
 * Runs mages in a real round and watches what follows a cast. A flickering mage pauses for a
 * second, is moved far out of sight, then returns at another place already casting. Plain mages,
 * and a boss of the fire kind, stay where they are and begin the next cast at once. Each test
 * waits for the first weapon to appear and measures its times from there.
 */
#include "game/enemies/FlickerControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/BossConfigData.h"
#include "game/enemies/FireballControl.h"
#include "game/enemies/RoleBase.h"

namespace {

// Any entry in the weapon list counts as the mage's cast, so this only tells something from a
// start with an empty list.
bool Cast() { return !WeaponManager::Instance().WeaponList().empty(); }

}  // namespace

TEST(FlickerControl, AfterACastTheMageVanishesAndStandsElsewhere) {
    MeleeField field;
    eng::Object* mage = field.Enemy(EnemyType::FireballFlicker, 32, 100);
    auto* control = mage->GetComponent<FireballControl>();
    ASSERT_TRUE(field.RunUntil(Cast, 4));
    EXPECT_TRUE(control->IsFlicking());
    EXPECT_FALSE(control->IsAttacking());
    const eng::Vec3 from = mage->LocalPosition();
    // The two runs end at 0.95 s and 1.05 s after the cast, just before and just after the pause
    // runs out.
    field.RunSeconds(0.95);
    EXPECT_EQ(mage->LocalPosition(), from) << "a second's pause first";
    field.RunSeconds(0.1);
    EXPECT_FLOAT_EQ(mage->LocalPosition().y, 10000) << "out of sight";
    // Hidden, the mage sits at y 10000, so a height under 1000 means it is back on the field.
    ASSERT_TRUE(field.RunUntil([&] { return mage->LocalPosition().y < 1000; }, 0.6));
    EXPECT_NE(mage->LocalPosition(), from);
    EXPECT_FALSE(control->IsFlicking());
    EXPECT_TRUE(control->IsAttacking()) << "the next cast is under way";
}

TEST(FlickerControl, AMageThatStaysPutCastsAgainAtOnce) {
    for (EnemyType type : {EnemyType::Fireball, EnemyType::Iceball}) {
        MeleeField field;
        eng::Object* mage = field.Enemy(type, 32, 100);
        auto* control = mage->GetComponent<FireballControl>();
        ASSERT_TRUE(field.RunUntil(Cast, 4)) << EnemyTypeName(type);
        EXPECT_FALSE(control->IsFlicking()) << EnemyTypeName(type);
        EXPECT_TRUE(control->IsAttacking()) << EnemyTypeName(type);
        // Long enough to pass the one-second pause, so a mage that flickered by mistake would have
        // left its place by now.
        field.RunSeconds(1.6);
        EXPECT_FLOAT_EQ(mage->LocalPosition().y, 100) << EnemyTypeName(type);
    }
}

TEST(FlickerControl, TheFireMageBossStandsItsGround) {
    MeleeField field;
    EnemyManager::Instance().EnterBossStatus(BossConfigData{4, "Boss", 480, EnemyType::Fireball});
    // The boss is taken as the newest role, which holds because nothing else is added after
    // EnterBossStatus.
    RoleBase* boss = EnemyManager::Instance().RoleList().back().Get();
    ASSERT_TRUE(boss->IsBoss);
    const eng::Vec3 at = boss->GetObject()->LocalPosition();
    ASSERT_TRUE(field.RunUntil(Cast, 4));
    field.RunSeconds(1.6);
    EXPECT_EQ(boss->GetObject()->LocalPosition(), at);
    EXPECT_TRUE(boss->GetComponent<FireballControl>()->IsAttacking()) << "it casts again at once";
}
