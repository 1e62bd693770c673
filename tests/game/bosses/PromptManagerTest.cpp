/*
 * Follows the floating prompts through their short lives: text and colour at birth, then scale,
 * height and fading at chosen moments, and at last their removal. The tests create prompts through
 * the PromptManager singleton in a loaded game and run the clock in steps that add up, so changing
 * one RunSeconds moves the later checks too. Prompts in the battle write with a TextMesh, the one
 * on the interface with a Text.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"
#include "game/bosses/PromptManager.h"
#include "game/screens/StartView.h"

namespace {

constexpr eng::Color kRed = eng::Color::FromBytes(0xe5, 0x48, 0x4d);
constexpr eng::Color kGreen = eng::Color::FromBytes(0x58, 0xc2, 0x4a);

}  // namespace

TEST(PromptManager, HeadShotsAndHealingPopWhileBodyHitsRise) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    auto& prompts = PromptManager::Instance();
    const eng::Vec3 at{100, 50, 0};
    // The two flags are head shot and healing; with neither set it is a body hit, in white.
    eng::Ref<eng::Object> head = prompts.CreateHpChange(at, 204, true, false);
    eng::Ref<eng::Object> body = prompts.CreateHpChange(at, 102, false, false);
    eng::Ref<eng::Object> heal = prompts.CreateHpChange(at, 30, false, true);
    ASSERT_TRUE(head && body && heal);
    // The resting scale comes from the body hit, because the head shot starts at 0 and could not
    // supply it.
    const float rest = body->LocalScale().x;

    EXPECT_EQ(head->GetComponent<eng::TextMesh>()->Text(), "-204");
    EXPECT_EQ(head->GetComponent<eng::TextMesh>()->Tint(), kRed);
    EXPECT_EQ(body->GetComponent<eng::TextMesh>()->Text(), "-102");
    EXPECT_EQ(body->GetComponent<eng::TextMesh>()->Tint(), eng::Color::White());
    EXPECT_EQ(heal->GetComponent<eng::TextMesh>()->Text(), "+30");
    EXPECT_EQ(heal->GetComponent<eng::TextMesh>()->Tint(), kGreen);
    EXPECT_EQ(head->LocalScale().x, 0);  // it pops from nothing
    EXPECT_EQ(body->Position().y, at.y + 70);

    game.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(head->LocalScale().x, 1.7f * rest);
    EXPECT_FLOAT_EQ(heal->LocalScale().x, 1.7f * rest);
    EXPECT_EQ(head->Position().y, at.y + 85);
    EXPECT_FLOAT_EQ(body->LocalScale().x, rest);
    // At 0.2 s the body hit is still on its way from 120 to 135, where the head shot already is;
    // it arrives by 0.4 s.
    EXPECT_GT(body->Position().y, at.y + 70);
    EXPECT_EQ(body->GetComponent<eng::TextMesh>()->Tint().a, 1);

    game.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(body->Position().y, at.y + 85);
    // Now at 1.0 s: the prompts have partly faded but must still exist to be read. By 1.15 s they
    // have removed themselves.
    game.RunSeconds(0.6);
    EXPECT_LT(head->GetComponent<eng::TextMesh>()->Tint().a, 0.6f);
    EXPECT_LT(body->GetComponent<eng::TextMesh>()->Tint().a, 0.6f);
    game.RunSeconds(0.15);
    EXPECT_FALSE(head);
    EXPECT_FALSE(body);
    EXPECT_FALSE(heal);
}

TEST(PromptManager, PuzzledMarkSitsOverTheBodyAndBeatsOnce) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* body = world.Scene().CreateObject("Body");
    eng::Ref<eng::Object> mark = PromptManager::Instance().CreatePuzzle(body);
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->Parent(), body);
    EXPECT_EQ(mark->LocalPosition(), (eng::Vec3{0, 270, 0}));
    // One beat goes up to about 1.3 and is back at exactly 1 by 0.37 s. The peak gets a tolerance,
    // as a frame need not land on it.
    game.RunSeconds(0.17);
    EXPECT_NEAR(mark->LocalScale().x, 1.3f, 0.02f);
    game.RunSeconds(0.2);
    EXPECT_FLOAT_EQ(mark->LocalScale().x, 1.0f);
    game.RunSeconds(1.2);
    EXPECT_FALSE(mark);
}

TEST(PromptManager, BattleGoldRisesAndFades) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Ref<eng::Object> gold = PromptManager::Instance().CreateAddGold2(15, {0, 0, 0});
    ASSERT_TRUE(gold);
    EXPECT_EQ(gold->Find("Amount")->GetComponent<eng::TextMesh>()->Text(), "+15");
    // The prompt has risen its 30 units by 0.35 s, is more than half faded at 1.05 s and gone by
    // 1.15 s.
    game.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(gold->Position().y, 30);
    game.RunSeconds(0.7);
    EXPECT_LT(gold->Find("Amount")->GetComponent<eng::TextMesh>()->Tint().a, 0.5f);
    game.RunSeconds(0.1);
    EXPECT_FALSE(gold);
}

TEST(PromptManager, TheInterfaceGoldPromptsCoinGrowsWithTheAmount) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(StartView::Instance && StartView::Instance->GoldTrans);
    struct Case {
        int gold;
        const char* coin;
        float x, scale;
    };
    // The limits are tested from both sides: 4 still gives the first coin, 5 and 14 both give the
    // second, and 15 gives the third.
    const Case cases[] = {{4, "Coin", 0, 1}, {5, "Coin2", 27, 1.5f}, {14, "Coin2", 27, 1.5f}, {15, "Coin3", 68, 2}};
    for (const auto& c : cases) {
        eng::Object* prompt = PromptManager::Instance().CreateAddGold(StartView::Instance->GoldTrans.Get(), c.gold);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->Parent(), StartView::Instance->GoldTrans.Get());
        EXPECT_EQ(prompt->Find("Amount")->GetComponent<eng::Text>()->GetText(), "+" + std::to_string(c.gold));
        // A prompt holds all three coins and switches on the one that fits, so the other two must
        // be off.
        for (const char* name : {"Coin", "Coin2", "Coin3"})
            EXPECT_EQ(prompt->Find(name)->ActiveSelf(), std::string(name) == c.coin) << c.gold << " " << name;
        eng::Object* coin = prompt->Find(c.coin);
        EXPECT_EQ(coin->LocalPosition(), (eng::Vec3{c.x, -15, 0})) << c.gold;
        EXPECT_FLOAT_EQ(coin->LocalScale().x, c.scale) << c.gold;
    }
    // No frame has run since the loop began, so the four prompts all still hang under the counter,
    // and its last child is the newest, the one for 15 gold.
    eng::Ref<eng::Object> last = StartView::Instance->GoldTrans->Children().back().get();
    game.RunSeconds(0.35);
    EXPECT_FLOAT_EQ(last->LocalPosition().y, 0);
    game.RunSeconds(0.8);
    EXPECT_FALSE(last);
}
