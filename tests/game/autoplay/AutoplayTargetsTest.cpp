/*
 * Checks how the autoplay bot chooses a foe and where it then aims. The first test feeds
 * hand-built Foe lists to Pick, so kind, distance and draining alone decide the outcome. The
 * second places a real body in a ProjectileField, reads it with Look and hands the result to
 * AimPoint. Both rely on empty results: Pick returns no index for an empty list, and Look gives no
 * cover for an unprotected body.
 */
#include "game/autoplay/AutoplayTargets.h"

#include <gtest/gtest.h>

#include "battle/ProjectileField.h"
#include "game/battle/WeaponManager.h"
#include "game/core/ArchiveManager.h"
#include "game/enemies/BubbleProtect.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/TombProtect.h"

namespace {

using Foe = AutoplayTargets::Foe;

// The head's x repeats the distance, so the foe agrees with a player standing at the origin; cover
// stays unset.
Foe At(EnemyType kind, float distance, bool draining = false) {
    Foe foe;
    foe.kind = kind;
    foe.distance = distance;
    foe.draining = draining;
    foe.head = {distance, 0, 0};
    return foe;
}

}  // namespace

TEST(AutoplayTargets, PicksTheDeadliestThenTheNearest) {
    struct Case {
        const char* what;
        std::vector<Foe> foes;
        size_t chosen;
    };
    // The last value is the index into foes. Most wanted foes sit second, so simply taking the
    // first entry would fail; the two zeros guard against ranking a far wolfman or a vampire that
    // is not drinking too high.
    const Case cases[] = {
        {"a gunner over a nearer archer", {At(EnemyType::Archer, 400), At(EnemyType::Gunner, 1500)}, 1},
        {"a marksman over a swordsman at the player",
         {At(EnemyType::Swordman, 200), At(EnemyType::Marksman, 1500)}, 1},
        {"the nearer of two gunners", {At(EnemyType::Gunner, 1400), At(EnemyType::Marksman, 900)}, 1},
        {"a close swordsman over a nearer archer", {At(EnemyType::Archer, 300), At(EnemyType::Zombie, 500)}, 1},
        {"a far swordsman waits for the nearer archer",
         {At(EnemyType::Archer, 600), At(EnemyType::Wolfman, AutoplayTargets::kCloseMelee + 300)}, 0},
        {"a drinking vampire over a nearer archer",
         {At(EnemyType::Archer, 400), At(EnemyType::Vampire, 1500, true)}, 1},
        {"a vampire not yet drinking is only as near as it is",
         {At(EnemyType::Archer, 400), At(EnemyType::Vampire, 1500)}, 0},
        {"a close swordsman over a drinking vampire",
         {At(EnemyType::Vampire, 400, true), At(EnemyType::SwordmanShield, 600)}, 1},
    };
    for (const Case& c : cases) {
        auto chosen = AutoplayTargets::Pick(c.foes);
        // The optional must hold an index before the next line dereferences it.
        ASSERT_TRUE(chosen) << c.what;
        EXPECT_EQ(*chosen, c.chosen) << c.what;
    }
    EXPECT_FALSE(AutoplayTargets::Pick({}));
}

// A protected target has its protection aimed at while it stands, and its head once it broke.
TEST(AutoplayTargets, AimsAtABubbleOrATombstoneUntilItBreaks) {
    for (const bool bubble : {true, false}) {
        SCOPED_TRACE(bubble ? "bubble" : "tombstone");
        ProjectileField field;
        RoleBase* body = field.Body(1200);
        const eng::Vec3 head = body->GetObject()->Position() + eng::Vec3{0, kHeadY, 0};
        const eng::Vec3 player{0, 0, 0};
        EXPECT_FALSE(AutoplayTargets::Look(*body, head, player).cover);

        eng::Object* cover = nullptr;
        if (bubble) {
            WeaponManager::Instance().CreateBubble(body->GetObject()->Position() + eng::Vec3{0, 60, 0}, 1, nullptr, body);
            // The bubble is then found among the body's children, which also shows that it was
            // attached to this body.
            field.game.RunSeconds(0.2);
            auto* protect = body->GetObject()->GetComponentInChildren<BubbleProtect>();
            ASSERT_TRUE(protect);
            cover = protect->GetObject();
        } else {
            cover = field.world.Scene().Instantiate(*ArchiveManager::Instance->GetTemplate("TombProtect"), body->GetObject());
            // The position is relative to the body, as the tombstone was instantiated under it.
            cover->SetLocalPosition({273, -40, 0});
            cover->GetComponent<TombProtect>()->Init(body);
            field.game.Frame();
        }
        const Foe foe = AutoplayTargets::Look(*body, head, player);
        ASSERT_TRUE(foe.cover);
        EXPECT_LT(eng::Vec3::Distance(*foe.cover, cover->Position()), 300);
        EXPECT_EQ(AutoplayTargets::AimPoint(foe).x, foe.cover->x);

        if (bubble) cover->GetComponent<BubbleProtect>()->DestroyThis();
        else cover->GetComponent<TombProtect>()->DestroyThis();
        // Still on screen while it bursts or crumbles, but no longer in the way.
        const Foe after = AutoplayTargets::Look(*body, head, player);
        // No frame runs between DestroyThis and this Look, so the cover must be dropped at once,
        // not when the object disappears.
        EXPECT_FALSE(after.cover);
        EXPECT_EQ(AutoplayTargets::AimPoint(after).y, head.y);
    }
}
