/*
 * Watches a tomb mage raise stones over its allies: one for each, none for itself, a new one when
 * a stone crumbles or an ally arrives, and all of them gone when it dies. Ally places a motionless
 * companion and IntactTombs counts the stones still whole on it. Casting takes time, so the tests
 * run the field until those counts are reached and then check that the mage rests.
 */
#include "game/enemies/TombMageControl.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "engine/anim/Animator.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"
#include "game/enemies/TombProtect.h"

namespace {

// An ally that stands still: the shooters would hit the mage standing between them.
RoleBase* Ally(MeleeField& field, EnemyType type, float x) {
    eng::Object* enemy = field.Enemy(type, x, 100);
    enemy->GetComponent<RoleControlBase>()->SetEnabled(false);
    return enemy->GetComponent<RoleBase>();
}

int IntactTombs(const RoleBase* ally) {
    int n = 0;
    // A crumbled stone can still be found under its ally, so the flag decides and not the mere
    // presence of a stone: with one whole and one crumbled the result is 1.
    for (const TombProtect* tomb : ally->GetObject()->GetComponentsInChildren<TombProtect>(true)) n += !tomb->IsDestroy;
    return n;
}

}  // namespace

TEST(TombMageControl, ItCoversEachAllyOnceThenIdlesUntilAStoneCrumbles) {
    MeleeField field;
    eng::Object* mageObj = field.Enemy(EnemyType::TombMage, 400, 100);
    auto* mage = mageObj->GetComponent<TombMageControl>();
    RoleBase* a = Ally(field, EnemyType::Archer, 200);
    RoleBase* b = Ally(field, EnemyType::Caster, 600);
    ASSERT_TRUE(field.RunUntil([&] { return IntactTombs(a) == 1 && IntactTombs(b) == 1; }, 4));
    EXPECT_EQ(IntactTombs(mageObj->GetComponent<RoleBase>()), 0) << "it never covers itself";
    // Status 1 is the resting state, the same one a mage without allies ends up in.
    ASSERT_TRUE(field.RunUntil([&] { return mage->Status() == 1; }, 1));
    field.RunSeconds(3);
    // Three more seconds bring no third stone, so an ally that is already covered does not get
    // another.
    EXPECT_EQ(mage->TombList().size(), 2u) << "nothing is cast while every ally is covered";
    EXPECT_EQ(mageObj->GetComponent<eng::Animator>()->GetInteger("idle"), 1);
    EXPECT_TRUE(mageObj->GetComponent<eng::Animator>()->IsInState("Rest"));

    // A crumbled stone leaves its ally bare: a new one rises.
    b->GetObject()->GetComponentInChildren<TombProtect>()->DestroyThis();
    // The count is 0 with no frame run in between: a stone stops counting as soon as it is told to
    // crumble.
    EXPECT_EQ(IntactTombs(b), 0);
    ASSERT_TRUE(field.RunUntil([&] { return IntactTombs(b) == 1; }, 2));
    // So does a newcomer.
    RoleBase* c = Ally(field, EnemyType::Archer, 800);
    ASSERT_TRUE(field.RunUntil([&] { return IntactTombs(c) == 1; }, 2));
    EXPECT_EQ(IntactTombs(a), 1);
}

TEST(TombMageControl, ItsDeathCrumblesEveryStoneItRaised) {
    MeleeField field;
    RoleBase* mage = field.Enemy(EnemyType::TombMage, 400, 100)->GetComponent<RoleBase>();
    RoleBase* a = Ally(field, EnemyType::Archer, 200);
    RoleBase* b = Ally(field, EnemyType::Caster, 600);
    ASSERT_TRUE(field.RunUntil([&] { return IntactTombs(a) == 1 && IntactTombs(b) == 1; }, 4));
    // Held through a Ref because the stone outlives its place on the ally and is then removed; the
    // Ref turns false at that point, where a plain pointer would dangle.
    eng::Ref<eng::Object> stone = a->GetObject()->GetComponentInChildren<TombProtect>()->GetObject();
    mage->Hit(100, true, false, false, false);
    mage->SetStatus(true);
    // No frame runs between the mage's death and these checks, so both stones must crumble within
    // the death itself.
    EXPECT_EQ(IntactTombs(a), 0);
    EXPECT_EQ(IntactTombs(b), 0);
    EXPECT_EQ(stone->Parent(), nullptr) << "left standing where it was while it crumbles";
    // The stone is still there right after the death and gone 2.1 seconds later.
    field.RunSeconds(2.1);
    EXPECT_FALSE(stone);
}

TEST(TombMageControl, AloneItIdles) {
    MeleeField field;
    auto* mage = field.Enemy(EnemyType::TombMage, 400, 100)->GetComponent<TombMageControl>();
    field.RunSeconds(3);
    EXPECT_EQ(mage->Status(), 1);
    EXPECT_TRUE(mage->TombList().empty());
}
