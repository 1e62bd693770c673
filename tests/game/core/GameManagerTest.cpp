/*
 * Boots the game inside the test process and follows it through loading, the start scene, the
 * battle and the quit prompt. GameWorld supplies the store, the scene and the folder, and
 * StartedGame runs the game on top of them, so settings and tables are written between the two
 * declarations. The tests then move time on with RunSeconds or RunUntilLoaded and read the result
 * from the screens, the log or the files.
 */
#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <sstream>

#include "GameTestSupport.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "game/backdrop/BgControl.h"
#include "game/core/ArchiveManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneMgr.h"
#include "game/core/UIManager.h"
#include "engine/ui/Text.h"
#include "game/screens/ExitGameTipView.h"
#include "game/screens/LoadingView.h"
#include "game/screens/StartView.h"
#include "tests/support/LogCapture.h"

namespace {

// A file that cannot be opened gives an empty string, so counting in a channel that does not exist
// yet gives 0.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The search goes on one character after each match, so overlapping matches count too: "aa" is
// found twice in "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

TEST(GameManager, FreshStartReachesTheStartSceneAndReportsLevelOneOnce) {
    // Declared before the game, so that it also catches what is logged during loading.
    LogCapture log;
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    EXPECT_TRUE(Tarn::SceneMgr::Instance().IsCurrent(Tarn::EnumSceneID::START));
    EXPECT_FLOAT_EQ(ArchiveManager::Instance->Progress(), 1.0f);
    EXPECT_TRUE(log.Has("AB包加载完成:"));
    EXPECT_TRUE(log.Has("是否为中国地区："));
    ASSERT_NE(StartView::Instance, nullptr);
    EXPECT_TRUE(StartView::Instance->GetObject()->ActiveSelf());
    EXPECT_EQ(BgControl::Instance->ShownTheme(), 0);  // the menu backdrop

    const auto channel = world.Dir() / "attribution_events.jsonl";
    // The two checks bracket the report: it is absent 4.5 s after loading and present at 5.5 s.
    game.RunSeconds(4.5);
    EXPECT_EQ(Count(ReadAll(channel), "\"Level001\""), 0);
    game.RunSeconds(1.0);
    EXPECT_EQ(Count(ReadAll(channel), "\"Level001\""), 1);
    EXPECT_EQ(world.Store().GetInt("IsRecordLevelOne", 0), 1);

    game.Restart();
    ASSERT_TRUE(game.RunUntilLoaded());
    // Six seconds is longer than the first boot took to report, so a second report would have
    // shown up by now.
    game.RunSeconds(6);
    EXPECT_EQ(Count(ReadAll(channel), "\"Level001\""), 1);
}

TEST(GameManager, PlayEnteredTwiceReusesItsSceneAndShowsTheTheme) {
    GameWorld world;
    world.Store().SetInt("Level", 7);
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    StartView::Instance->StartGame();
    game.RunSeconds(0.7);
    ASSERT_TRUE(Tarn::SceneMgr::Instance().IsCurrent(Tarn::EnumSceneID::PLAY));
    // Kept to compare addresses after leaving and coming back: the same pointer means the scene
    // was reused, not built again.
    Tarn::BaseScene* play = Tarn::SceneMgr::Instance().CurrentScene();
    EXPECT_EQ(BgControl::Instance->ShownTheme(), 2);
    Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::START);
    Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::PLAY);
    EXPECT_EQ(Tarn::SceneMgr::Instance().CurrentScene(), play);
}

TEST(GameManager, BackKeyTwiceQuitsOnceShowsThePrompt) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    game.PressBack();
    EXPECT_FALSE(game.QuitRequested());
    EXPECT_TRUE(UIManager::Instance->GetExitGameTipView()->IsShowing());
    game.RunSeconds(2.5);  // the prompt hides itself after 2 s
    EXPECT_FALSE(UIManager::Instance->GetExitGameTipView()->IsShowing());
    // With the prompt gone this press counts as a first one again and only shows it. The next
    // press comes 1 s later, within the 2 s the prompt stays up, and quits.
    game.PressBack();
    EXPECT_FALSE(game.QuitRequested());
    game.RunSeconds(1.0);
    game.PressBack();
    EXPECT_TRUE(game.QuitRequested());
}

TEST(GameManager, BackKeyWhileTheArchivesLoadDoesNotQuit) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_EQ(UIManager::Instance->GetExitGameTipView(), nullptr);  // still loading
    game.PressBack();
    EXPECT_FALSE(game.QuitRequested());
    ASSERT_TRUE(game.RunUntilLoaded());
    // The press made during loading is not remembered. If it were, this one would count as the
    // second and quit.
    game.PressBack();
    EXPECT_FALSE(game.QuitRequested());
    EXPECT_TRUE(UIManager::Instance->GetExitGameTipView()->IsShowing());
}

TEST(GameManager, BadTableIsToldOnTheLoadingScreen) {
    GameWorld world;
    world.WriteTable("shield", "1,Buckler,1,1,0,a\n2,Round,x,1,100,b");
    StartedGame game(world, StartedGame::Data::WithoutArchives);  // reads the world's own tables
    EXPECT_FALSE(game.RunUntilLoaded(1.0));
    auto* view = world.Scene().FindByName("LoadingView");
    ASSERT_NE(view, nullptr);
    auto* text = view->GetComponent<LoadingView>()->ErrorTxt.Get();
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->GetObject()->ActiveInHierarchy());
    EXPECT_NE(text->GetText().find("Config/shield.txt line 2, field 3 (BraveHits)"), std::string::npos) << text->GetText();
}

TEST(GameManager, MissingArchiveIsToldNotLeftLoading) {
    LogCapture log;
    GameWorld world;
    StartedGame game(world, StartedGame::Data::WithoutArchives);
    EXPECT_FALSE(game.RunUntilLoaded(2.0));
    // The failure has to show in both places, in LoadError and in the log, where the archive is
    // named.
    EXPECT_FALSE(ArchiveManager::Instance->LoadError().empty());
    EXPECT_TRUE(log.Has("templates.zip"));
}
