/*
 * Plays out melee fights in a MeleeField and reads the results from the player's hit points,
 * shield and cover. Most tests put an enemy at the strike line and run frames until a condition
 * holds or 4 s have passed, so the blows come from the enemy's own attack. Two arm the blade by
 * hand with StartAttack, to fix the moment of a contact or a death. The player starts with 300 hit
 * points, and the sword's IsCanAttck tells whether the blade can still cut.
 */
#include "game/enemies/SwordmanAttack.h"

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "enemies/BodyFixture.h"
#include "engine/physics/Collider2D.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/SwordmanRole.h"
#include "game/equipment/Shield.h"

namespace {

// The enemy must carry a SwordmanRole, since the result of the lookup is used without a check.
SwordmanAttack* SwordOf(eng::Object* enemy) { return enemy->GetComponent<SwordmanRole>()->Sword(); }

}  // namespace

// Every melee kind reaches the player from the strike line; the wolfman's claws take 90, every
// other blade 80.
TEST(SwordmanAttack, TheFirstBlowTakesEightyAndTheWolfmansNinety) {
    const std::pair<EnemyType, int> cases[] = {
        {EnemyType::Swordman, 80}, {EnemyType::SwordmanShield, 80}, {EnemyType::Wolfman, 90}, {EnemyType::Zombie, 80}};
    for (auto [type, damage] : cases) {
        // A new field for each kind gives the player the full 300 hit points again, so that each
        // loss is counted from the same start.
        MeleeField field;
        field.AtStrikeLine(type);
        ASSERT_TRUE(field.RunUntil([&] { return field.PlayerHp() < 300; }, 4)) << EnemyTypeName(type);
        EXPECT_EQ(300 - field.PlayerHp(), damage) << EnemyTypeName(type);
        // One blow per swing: a frame later nothing more was taken.
        field.game->Frame();
        EXPECT_EQ(300 - field.PlayerHp(), damage) << EnemyTypeName(type);
    }
}

TEST(SwordmanAttack, AShieldTakesTheWholeBlowUntilItIsKnockedAway) {
    MeleeField field;
    field.GiveShield(2);
    eng::Object* enemy = field.AtStrikeLine(EnemyType::Swordman);
    auto* shield = field.player->GetObject()->GetComponentInChildren<Shield>();
    // HitCount is the number of blows left. The first swing takes it from 2 to 1, the second
    // destroys the shield, and the third reaches the player: 300 - 80 = 220.
    ASSERT_TRUE(field.RunUntil([&] { return shield->HitCount() < 2; }, 4));
    EXPECT_EQ(field.PlayerHp(), 300);
    EXPECT_FALSE(shield->IsDestroy);
    ASSERT_TRUE(field.RunUntil([&] { return shield->IsDestroy; }, 4));
    EXPECT_EQ(field.PlayerHp(), 300);
    EXPECT_FALSE(field.player->IsHasShield());
    // It flew off the arm; the next blow is the player's.
    EXPECT_EQ(shield->GetObject()->Parent(), nullptr);
    ASSERT_TRUE(field.RunUntil([&] { return field.PlayerHp() < 300; }, 4));
    EXPECT_EQ(field.PlayerHp(), 220);
    EXPECT_FALSE(enemy->GetComponent<SwordmanRole>()->IsDead);
}

TEST(SwordmanAttack, ACoverBeforeAShieldIsAllThatTheBlowTakes) {
    MeleeField field;
    field.GiveShield(2);
    const eng::Template cover = body_test::BodyTemplate(R"({"name": "Cover", "tag": "ProtectiveCover"})");
    // The template has to be set before CreateProtectiveCover, which makes the cover from it.
    field.player->EffectPrefabObj = &cover;
    field.player->CreateProtectiveCover();
    ASSERT_TRUE(field.player->IsHasProtectiveCover());
    eng::Object* enemy = field.AtStrikeLine(EnemyType::Swordman);
    auto* sword = SwordOf(enemy);
    ASSERT_TRUE(field.RunUntil([&] { return !field.player->IsHasProtectiveCover(); }, 4));
    // The cover uses up the swing: the blade is disarmed, so the same stroke can't go on to the
    // shield behind it, which keeps both its blows.
    EXPECT_FALSE(sword->IsCanAttck);
    EXPECT_EQ(field.player->GetObject()->GetComponentInChildren<Shield>()->HitCount(), 2);
    EXPECT_EQ(field.PlayerHp(), 300);
}

// Only the player's body is cut: a blade armed against another enemy's part stays armed.
TEST(SwordmanAttack, ABladeThatMeetsAnEnemyStaysArmed) {
    MeleeField field;
    eng::Object* enemy = field.Enemy(EnemyType::Swordman, 300, -221);
    eng::Object* other = field.Enemy(EnemyType::Archer, 100, 60);
    auto* sword = SwordOf(enemy);
    enemy->GetComponent<SwordmanRole>()->StartAttack();
    ASSERT_TRUE(sword->IsCanAttck);
    // The contact is delivered by calling the handler directly, so the two enemies needn't touch
    // and no frame has to run.
    sword->OnTriggerEnter2D(*other->Find("Body")->GetComponent<eng::Collider2D>());
    EXPECT_TRUE(sword->IsCanAttck);
    EXPECT_EQ(field.PlayerHp(), 300);
}

TEST(SwordmanAttack, TheKillingBlowLosesTheRound) {
    MeleeField field;
    // This leaves 50 hit points, fewer than the 80 of a blow, so the check for 0 also shows that
    // the count stops there instead of going to -30.
    field.player->CasterRole->Hit(300 - 50, false, false, false, false);
    field.AtStrikeLine(EnemyType::Swordman);
    ASSERT_TRUE(field.RunUntil([&] { return field.player->IsDead(); }, 4));
    EXPECT_EQ(field.PlayerHp(), 0);
    EXPECT_FALSE(GameControl::Instance->IsStart);
    EXPECT_TRUE(field.deaths.empty());  // the player's death is no enemy's
}

// Killed with its blade armed, a swordman harms nobody as it falls, and it is cleared away.
TEST(SwordmanAttack, AFallenSwordmanCutsNoMore) {
    MeleeField field;
    eng::Object* enemy = field.AtStrikeLine(EnemyType::SwordmanShield);
    // The enemy may be gone after the 9 s, so its end is read through a Ref; either an empty
    // reference or a destroyed object counts as cleared away.
    eng::Ref<eng::Object> ref(enemy);
    auto* role = enemy->GetComponent<SwordmanRole>();
    field.game->Frame();
    // The order matters: the blade is armed first and the death follows without a frame between,
    // so the swordman falls with a live blade in reach of the player.
    role->StartAttack();
    role->SetStatus(true);
    EnemyManager::Instance().Dead(role, true, true);
    field.RunSeconds(9);
    EXPECT_EQ(field.PlayerHp(), 300);
    EXPECT_TRUE(!ref || ref->IsDestroyed());
}
