#pragma once
#include <memory>
#include <vector>

#include "GameTestSupport.h"
#include "engine/scene/Math.h"

namespace eng {
class LocalAdService;
}
class BoxBossControl;
class BoxRewardControl;

namespace box_test {

// A started game at a chosen level with a round running, the way a boss's death finds it.
struct BoxBattle {
    explicit BoxBattle(int level);

    BoxBossControl& Box();
    BoxRewardControl& Panel();
    eng::LocalAdService& Ads();
    // One frame in which the pointer goes down and up at a world point.
    void Tap(eng::Vec2 world);
    void Frame();
    void Run(double seconds) { game->RunSeconds(seconds); }
    // Every weapon's piece count, as the save holds them (-1: not owned).
    std::vector<int> Counts() const;
    int PiecesSince(const std::vector<int>& before) const;

    GameWorld world;
    std::unique_ptr<StartedGame> game;
};

}  // namespace box_test
