/*
 * Starts a loaded game in a running battle at a chosen level and gives tests access to its boss
 * box, reward panel, ads and weapon counts. Frame steps the game, while Tap takes a point in the
 * world and runs a frame of its own.
 */
#include "rewards/BoxFixture.h"

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/LocalAdService.h"
#include "engine/platform/Platform.h"
#include "engine/render/SceneRenderer.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/GameControl.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/rewards/BoxBossControl.h"
#include "game/rewards/BoxRewardControl.h"

namespace box_test {

BoxBattle::BoxBattle(int level) {
    // The level goes into the store before the game is built, so that loading finds it there.
    world.Store().SetInt("Level", level);
    game = std::make_unique<StartedGame>(world);
    EXPECT_TRUE(game->RunUntilLoaded());
    GameControl::Instance->StartGame(true);
}

BoxBossControl& BoxBattle::Box() { return *GameControl::Instance->BoxBoss(); }
BoxRewardControl& BoxBattle::Panel() { return *BoxRewardControl::Instance; }

eng::LocalAdService& BoxBattle::Ads() {
    return dynamic_cast<eng::LocalAdService&>(world.Scene().Get<eng::Platform>().Ads());
}

void BoxBattle::Frame() { game->Frame(); }

void BoxBattle::Tap(eng::Vec2 world_) {
    eng::Input& input = world.Scene().Get<eng::Input>();
    // Press takes pixels, so the world point is converted first; press and release then fall in
    // the same frame.
    const eng::Vec2 px = world.Scene().Get<eng::SceneRenderer>().WorldView(input.ScreenSize()).ToPixels(world_);
    input.BeginFrame();
    input.Press(px);
    input.Release(px);
    world.Scene().Frame(1 / 60.0f);
}

std::vector<int> BoxBattle::Counts() const {
    std::vector<int> counts;
    for (const auto& w : EquipmentDataManager::Instance().WeaponSaveData.DataList) counts.push_back(w.Count);
    return counts;
}

// Adds up the changes position by position, so the earlier counts must come from the same battle
// and be at least as long as the list is now.
int BoxBattle::PiecesSince(const std::vector<int>& before) const {
    const std::vector<int> now = Counts();
    int pieces = 0;
    for (size_t i = 0; i < now.size(); ++i) pieces += now[i] - before[i];
    return pieces;
}

}  // namespace box_test
