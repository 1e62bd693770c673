#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/core/InstanceSlot.h"

// Stands for a platform leaderboard the desktop does not offer: its calls exist for the
// level-up and the settings screen, and go nowhere.
class LeaderboardManager : public eng::Component {
public:
    static inline Tarn::InstanceSlot<LeaderboardManager> Instance;

    void Awake() override;

    void ReportScore(const std::string& id, int value);
    void OpenRankList();
    void HandleAuthenticated(bool success);
    void HandleScoreReported(bool success);

    // The leaderboard of the highest level reached, from the settings.
    static std::string LevelBoardId();
};
