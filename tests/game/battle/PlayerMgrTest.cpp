/*
 * Checks how the player's character is placed, dressed, replaced and kept throwing, mostly in a
 * started game that has finished loading. Saved values go into the store before the game starts,
 * and the character is then reached through the PlayerMgr singleton. Changing the skin replaces
 * the character object, so it has to be fetched again afterwards.
 */
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/input/Input.h"
#include "engine/render/SceneRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/CasterRole.h"

TEST(PlayerMgr, NextSkinWrapsThroughTheOwnedSkins) {
    const struct {
        std::vector<int> owned;
        int current, next;
    } cases[] = {{{0}, 0, 0}, {{0, 1, 2}, 0, 1}, {{0, 1, 2}, 2, 0}, {{0, 2}, 0, 2}, {{0, 2}, 1, 0}, {{}, 1, 0}};
    // The last skin wraps to the first: from 2 in {0, 1, 2} comes 0. A current skin that isn't
    // owned leads to the first owned one, so 1 in {0, 2} gives 0, and an empty list gives 0 too.
    for (const auto& c : cases) EXPECT_EQ(PlayerMgr::NextSkin(c.owned, c.current), c.next) << "from " << c.current;
}

namespace {

bool Near(eng::Vec3 a, eng::Vec3 b) { return eng::Vec3::Distance(a, b) < 0.5f; }

}  // namespace

TEST(PlayerMgr, TheCharacterStandsAtTheMenuPlaceAndStepsIntoTheBattle) {
    GameWorld world;
    world.Store().SetInt("EquipedWeaponId", 3);
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerMgr& players = PlayerMgr::Instance();
    ASSERT_TRUE(players.PlayerContrl);
    eng::Object* player = players.Player();
    EXPECT_EQ(player->Name(), "Player");
    EXPECT_TRUE(Near(player->LocalPosition(), players.MenuPos()));
    EXPECT_FLOAT_EQ(player->LocalScale().x, PlayerMgr::kMenuScale);
    EXPECT_EQ(players.PlayerContrl->WeaponId(), 3) << "the saved weapon is worn";
    EXPECT_EQ(players.PlayerContrl->CasterRole->MaxHp(), 300);

    players.EnterOrExitGame(true);
    // Gives the walk from the menu place time to end before place and scale are compared.
    game.RunSeconds(0.6);
    EXPECT_TRUE(Near(player->LocalPosition(), players.BattlePos()));
    EXPECT_FLOAT_EQ(player->LocalScale().x, PlayerMgr::kBattleScale);

    // A new skin in the middle of a round stands at the menu place, saved for the next launch.
    players.ChangeSkin(2);
    game.Frame();
    ASSERT_TRUE(players.PlayerContrl);
    // The old pointer serves just as an address here; it must not be followed after the skin
    // change.
    EXPECT_NE(players.Player(), player);
    EXPECT_TRUE(Near(players.Player()->LocalPosition(), players.MenuPos()));
    EXPECT_FLOAT_EQ(players.Player()->LocalScale().x, PlayerMgr::kMenuScale);
    EXPECT_EQ(world.Store().GetInt("PlayerSkinId", 0), 2);
    EXPECT_EQ(players.PlayerContrl->WeaponId(), 3);
}

TEST(PlayerMgr, AFigureForTheTrialScreenStandsStill) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* figure = PlayerMgr::Instance().CreatePlayerOnTrial(1, 13, 12, 0);
    ASSERT_NE(figure, nullptr);
    game.Frame();
    // Without these two components the figure neither answers the finger nor acts as a body in the
    // fight.
    EXPECT_EQ(figure->GetComponent<PlayerControl>(), nullptr);
    EXPECT_EQ(figure->GetComponent<CasterRole>(), nullptr);
    EXPECT_NE(PlayerMgr::Instance().Player(), figure) << "the playing character stays";
}

TEST(PlayerMgr, AHitDuringTheThrowStillLetsTheSpearGo) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    PlayerControl& player = *PlayerMgr::Instance().PlayerContrl;
    const std::size_t before = WeaponManager::Instance().WeaponList().size();

    eng::Input& input = world.Scene().Get<eng::Input>();
    const eng::Vec3 at = PlayerMgr::Instance().Player()->Position();
    auto pixels = [&](eng::Vec2 w) { return world.Scene().Get<eng::SceneRenderer>().WorldView(input.ScreenSize()).ToPixels(w); };
    auto frame = [&](auto feed) {
        input.BeginFrame();
        feed();
        world.Scene().Frame(1.0f / 60);
    };
    // From (300, 0) to (100, -100) beside the character is 200 left and 100 down, a backward drag
    // that aims up and to the right.
    frame([&] { input.Press(pixels({at.x + 300, at.y})); });
    frame([&] { input.Move(pixels({at.x + 100, at.y - 100})); });
    frame([&] { input.Release(); });
    ASSERT_TRUE(player.IsPlayCastAnim());
    player.CasterRole->HitAction();  // an arrow lands while the arm swings
    game.RunSeconds(0.5);
    // Exactly one more: the hit must neither swallow the spear nor let it go twice.
    EXPECT_EQ(WeaponManager::Instance().WeaponList().size(), before + 1);
}
