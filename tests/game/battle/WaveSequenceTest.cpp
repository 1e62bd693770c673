/*
 * Follows a level's enemy sequence from its first spawn to its end: the wait for the first kill,
 * the shrinking gaps, the limit on living enemies, groups, the boss and the gold level. Each test
 * builds a WaveField, starts the wave and runs frames until a condition holds or a time limit
 * passes. It then compares the recorded spawn times and the state kept by the game's singletons.
 * The enemies are held still, so the tests make the kills themselves.
 */
#include <gtest/gtest.h>

#include "WaveField.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/bosses/BossDataManager.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/screens/StartView.h"

namespace {

// Spawns are noted once a frame, so the timing checks allow 2.5 frames of slack, about 0.042 s.
constexpr double kFrame = 1.0 / 60;
const char* kArchersOnly = "100,1";
const char* kAxemenOnly = "100,22";

// The list must not be empty, so the tests wait for a living enemy before they call this.
RoleBase* Newest() { return EnemyManager::Instance().RoleList().back().Get(); }

}  // namespace

TEST(WaveSequence, TheFirstEnemyFallsBeforeTheNextAndThePaceQuickensUpToTheRoomLimit) {
    WaveField field(8, kArchersOnly);  // seven enemies
    ASSERT_EQ(EnemyManager::Instance().IsGoldLevel(), false);
    field.Wave();
    ASSERT_TRUE(field.RunUntil([&] { return field.Alive() == 1; }, 0.5));
    // Longer than the 4 s gap that follows a kill, so a second enemy sent by the timer alone would
    // show up here.
    field.RunSeconds(6);
    EXPECT_EQ(field.spawns.size(), 1u) << "the second waits for the first to fall";

    field.Kill(Newest());
    const double killed = field.now;
    ASSERT_TRUE(field.RunUntil([&] { return field.spawns.size() == 5; }, 20)) << ::testing::PrintToString(field.spawns);
    // The first gap runs from the kill, the later ones from the spawn before.
    const double gaps[] = {field.spawns[1] - killed, field.spawns[2] - field.spawns[1],
                           field.spawns[3] - field.spawns[2], field.spawns[4] - field.spawns[3]};
    // Each gap is 0.4 s shorter than the last: 4, 3.6, 3.2, 2.8. The next would be 2.4, but the
    // pace stops at 2.5.
    const double expected[] = {4, 3.6, 3.2, 2.8};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(gaps[k], expected[k], 2.5 * kFrame) << "gap " << k;

    // Five have come and one is dead, so four stand. Six seconds is more than two gaps at the
    // fastest pace, so it is the limit that holds the sixth back.
    field.RunSeconds(6);
    EXPECT_EQ(field.Alive(), 4) << "never more than four stand";
    EXPECT_EQ(field.spawns.size(), 5u);
    field.Kill(EnemyManager::Instance().RoleList().front().Get());
    const double roomMade = field.now;
    ASSERT_TRUE(field.RunUntil([&] { return field.spawns.size() == 6; }, 5));
    // The gap counts from the moment room was made; the time already spent waiting does not
    // shorten it.
    EXPECT_NEAR(field.spawns[5] - roomMade, 2.5, 2.5 * kFrame);
    // Six of the seven have come, so the sequence is still open.
    EXPECT_FALSE(EnemyManager::Instance().IsCreateEnd());
}

TEST(WaveSequence, LevelOneIsWonWithoutABossWhenTheThirdEnemyFalls) {
    WaveField field(1, kArchersOnly);
    auto& enemies = EnemyManager::Instance();
    ASSERT_TRUE(StartView::Instance && StartView::Instance->LevelProgressTrans);
    eng::RectTransform* bar = StartView::Instance->LevelProgressTrans.Get();
    // The bar is filled first so that its full width can serve as the measure for the quarter
    // steps below.
    StartView::Instance->RefreshLevelProgress(1);
    const float full = bar->Size().x;
    ASSERT_GT(full, 0);
    field.Wave();
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(field.RunUntil([&] { return field.Alive() == 1; }, 6)) << n;
        EXPECT_FALSE(GameControl::Instance->IsSuccess) << n;
        field.Kill(Newest());
        // Three regular enemies and the boss make four shares, so the kills give 0.25, 0.5 and
        // 0.75, even on this level where no boss comes.
        EXPECT_FLOAT_EQ(enemies.Progress(), (n + 1) / 4.0f) << "the boss's share stays open";
        EXPECT_NEAR(bar->Size().x, full * (n + 1) / 4.0f, 0.5f) << "the start screen's bar follows";
    }
    // The last one fell in the frame it came: the sequence's end still wins the level.
    ASSERT_TRUE(field.RunUntil([&] { return enemies.IsCreateEnd(); }, 2 * kFrame));
    EXPECT_TRUE(GameControl::Instance->IsSuccess);
    EXPECT_FALSE(GameControl::Instance->IsStart);
    EXPECT_EQ(DataManager::Instance().Level(), 2);
    // Twice the one-second delay after which a boss appears on level two, so one would have come
    // by now.
    field.RunSeconds(2);
    EXPECT_EQ(field.spawns.size(), 3u) << "no boss on level one";
}

TEST(WaveSequence, TheBossComesASecondAfterTheLastRegularDeathWithItsTableHitPoints) {
    WaveField field(2, kArchersOnly);  // three enemies, then the boss
    field.Wave();
    for (int n = 0; n < 3; ++n) {
        ASSERT_TRUE(field.RunUntil([&] { return field.Alive() == 1; }, 6)) << n;
        field.Kill(Newest());
    }
    ASSERT_TRUE(field.RunUntil([&] { return EnemyManager::Instance().IsCreateEnd(); }, 2 * kFrame));
    // 0.9 s and then 0.2 s more put the boss's arrival between 0.9 and 1.1 s after the end of the
    // regular enemies.
    field.RunSeconds(0.9);
    EXPECT_EQ(field.Alive(), 0) << "the boss comes after the cover";
    field.RunSeconds(0.2);
    ASSERT_EQ(field.Alive(), 1);

    const BossConfigData& row = BossDataManager::Instance().ConfigDataList.front();
    RoleBase* boss = Newest();
    EXPECT_TRUE(boss->IsBoss);
    EXPECT_EQ(boss->GetObject()->Name(), "boss");
    EXPECT_EQ(boss->Hp(), row.Hp) << "the table's hit points, not the template's";
    EXPECT_EQ(boss->MaxHp(), row.Hp);
    EXPECT_GT(boss->GetObject()->LocalScale().x, 0.35f * 1.2f) << "a boss stands taller than its kind";
    StartView& view = *StartView::Instance;
    ASSERT_TRUE(view.BossHpObj && view.BossHpImg && view.BossNameTxt);
    EXPECT_TRUE(view.BossHpObj->ActiveSelf());
    EXPECT_FALSE(view.LevelTrans->ActiveSelf()) << "the bar takes the level display's place";
    EXPECT_EQ(view.BossNameTxt->GetText(), row.Name);
    EXPECT_FLOAT_EQ(view.BossHpImg->FillAmount(), 1);

    // A quarter of the hit points goes, which leaves the bar at 0.75; the tolerance covers a total
    // that does not divide evenly by four.
    boss->Hit(row.Hp / 4, true, true, false, true);
    EXPECT_NEAR(view.BossHpImg->FillAmount(), 0.75f, 0.01f);
    EXPECT_TRUE(GameControl::Instance->IsStart);

    boss->SetStatus(true);
    field.Kill(boss);
    EXPECT_FALSE(view.BossHpObj->ActiveSelf());
    // Beaten, with the box still to take: the level is won when its reward is collected.
    EXPECT_TRUE(GameControl::Instance->IsSuccess);
    EXPECT_TRUE(GameControl::Instance->IsStart);
    EXPECT_EQ(DataManager::Instance().Level(), 2);

    view.LeaveBossStatus();  // the next round
    EXPECT_TRUE(view.LevelTrans->ActiveSelf());
    EXPECT_FALSE(view.BossHpObj->ActiveSelf());
}

TEST(WaveSequence, AContinuationMeetsOnlyTheEnemiesNotYetKilled) {
    WaveField field(8, kArchersOnly);
    auto& enemies = EnemyManager::Instance();
    field.Wave();
    ASSERT_TRUE(field.RunUntil([&] { return field.Alive() == 1; }, 0.5));
    field.Kill(Newest());
    ASSERT_TRUE(field.RunUntil([&] { return field.Alive() == 1; }, 5));
    field.Kill(Newest());
    ASSERT_EQ(enemies.CurDeadEnemy(), 2);

    GameControl::Instance->IsStart = false;  // the player fell
    // The old sequence has to stop before Wave starts another, or both could send enemies.
    GameControl::Instance->StopAllRoutines();
    field.RunSeconds(1);
    // Passing false keeps the two deaths already counted, so the sequence goes on from there
    // instead of starting the level over.
    field.Wave(false);
    ASSERT_TRUE(field.RunUntil([&] { return field.Alive() == 1; }, 0.5));
    EXPECT_EQ(enemies.CurDeadEnemy(), 2);
    // Seven in the level, two dead: five more, and the third of them comes without waiting
    // for the first to fall.
    ASSERT_TRUE(field.RunUntil([&] { return field.Alive() == 2; }, 4.5));
    field.KillAll();
    // After KillAll three enemies are still to come. They stay under the limit of four, so the
    // sequence can finish with no further kills.
    ASSERT_TRUE(field.RunUntil([&] { return enemies.IsCreateEnd(); }, 30));
    EXPECT_EQ(field.spawns.size(), 2u + 5u);
}

TEST(WaveSequence, AGroupOfFourComesOnAnEmptyFieldOneSecondApartAndHoldsBackTheNext) {
    WaveField field(8, kAxemenOnly);  // seven: two groups of four, the second running past
    auto& enemies = EnemyManager::Instance();
    field.Wave();
    ASSERT_TRUE(field.RunUntil([&] { return field.spawns.size() == 4; }, 5)) << ::testing::PrintToString(field.spawns);
    for (int k = 1; k < 4; ++k) EXPECT_NEAR(field.spawns[k] - field.spawns[k - 1], 1.0, 2.5 * kFrame);
    for (auto& role : enemies.RoleList()) EXPECT_EQ(role->EnemyType, EnemyType::Axeman);

    field.Kill(Newest());
    // Three of the group still stand. For single enemies that would leave room for one more, but a
    // group needs the field empty.
    field.RunSeconds(8);
    EXPECT_EQ(field.spawns.size(), 4u) << "the next group waits for an empty field";
    field.KillAll();
    // The second group is sent whole, so eight appear although the level counts seven.
    ASSERT_TRUE(field.RunUntil([&] { return field.spawns.size() == 8; }, 5));
    ASSERT_TRUE(field.RunUntil([&] { return enemies.IsCreateEnd(); }, 1));
    EXPECT_EQ(field.Alive(), 4);
}

TEST(WaveSequence, AGoldLevelSendsAtMostFifteenGoldSwordsmenOnTheTimerAlone) {
    WaveField field(31);  // seventeen by the level's count, a gold level
    auto& enemies = EnemyManager::Instance();
    ASSERT_TRUE(enemies.IsGoldLevel());
    field.Wave();
    // Nobody is killed here, so all fifteen end up standing together, well over the usual limit of
    // four. The gaps add up to 38.6 s, which fits in the 45 s allowed.
    ASSERT_TRUE(field.RunUntil([&] { return enemies.IsCreateEnd(); }, 45));
    EXPECT_EQ(enemies.TotalEnemy(), 15);
    ASSERT_EQ(field.spawns.size(), 15u) << "none waits for room";
    // Fifteen spawns have fourteen gaps between them: the four shrinking ones, then ten at 2.5 s.
    EXPECT_NEAR(field.spawns.back() - field.spawns.front(), 4 + 3.6 + 3.2 + 2.8 + 2.5 * 10, 0.2);
    for (auto& role : enemies.RoleList()) EXPECT_EQ(role->EnemyType, EnemyType::SwordmanGold);
}
