#include "game/autoplay/AutoplayBot.h"

#include <gtest/gtest.h>

#include <functional>

#include "GameTestSupport.h"
#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/scene/BackgroundWork.h"
#include "engine/scene/Scene.h"
#include "game/autoplay/AutoplayScreens.h"
#include "game/core/UIManager.h"
#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

namespace {

// The summary line of a headless autoplay run over a fresh save.
nlohmann::json Autoplay(double seconds, int seed) {
    TempFolder folder("bk-autoplay");
    GameRun run = RunGame("--headless --autoplay --seconds " + std::to_string(seconds) + " --seed " +
                          std::to_string(seed) + " --save " + (folder.Path() / "save.db").string());
    EXPECT_EQ(run.code, 0);
    if (run.dumps.empty()) return {};
    return run.dumps.back();
}

// Frames of a started game with the bot's finger fed before each, as the application does.
void PlayFrames(GameWorld& world, AutoplayBot& bot, double& time, double seconds, const std::function<void()>& after) {
    eng::Scene& scene = world.Scene();
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
        scene.Get<eng::Input>().BeginFrame();
        time += 1 / 60.0;
        bot.BeforeFrame(time);
        scene.Get<eng::BackgroundWork>().WaitIdle(30);
        scene.Frame(1 / 60.0f);
        after();
    }
}

}  // namespace

// A screen the bot does not know gets the back key; but the back key's prompt is left to go by
// itself, for a second back while it is up would quit the game.
TEST(AutoplayBot, PressesBackOnAStrangeScreenAndNeverQuitsTheGame) {
    eng::Application::ClearRequests();
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    ASSERT_TRUE(UIManager::Instance && UIManager::Instance->ContentParentTrans);
    world.Scene().CreateObject("MysteryView", UIManager::Instance->ContentParentTrans.Get());
    AutoplayBot bot(world.Scene());
    double time = 0;
    int promptFrames = 0;
    PlayFrames(world, bot, time, 12, [&] {
        promptFrames += AutoplayScreens::Shown(world.Scene(), "Game/Canvas/Screens/ExitGameTipView");
    });
    EXPECT_GT(promptFrames, 0);  // the back key reached the game
    EXPECT_FALSE(game.QuitRequested());
    eng::Application::ClearRequests();
}

TEST(AutoplayBot, PlaysTheGameTheSameWayTwiceWithOneSeed) {
    const nlohmann::json first = Autoplay(120, 1);
    const nlohmann::json second = Autoplay(120, 1);
    ASSERT_TRUE(first.contains("autoplay")) << first.dump();
    EXPECT_EQ(first, second);
    const nlohmann::json& run = first["autoplay"];
    EXPECT_GE(run["levelsWon"].get<int>(), 1) << run.dump();
    EXPECT_EQ(run["stuck"], 0) << run.dump();
    EXPECT_GT(run["throws"].get<int>(), 0);
    for (const auto& level : first["levels"]) {
        EXPECT_LE(level["headShots"].get<int>(), level["hits"].get<int>()) << level.dump();
        EXPECT_GE(level["tries"].get<int>(), 1) << level.dump();
    }
}
