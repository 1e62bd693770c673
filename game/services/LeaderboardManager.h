#pragma once
#include <string>

#include "engine/scene/Component.h"

// Stands for a platform leaderboard the desktop does not offer: its calls exist for the
// level-up and the settings screen, and go nowhere.
class LeaderboardManager : public eng::Component {
public:
    static LeaderboardManager* Instance;

    void Awake() override;
    void OnDestroy() override;

    void ReportScore(const std::string& id, int value);
    void OpenRankList();
    void HandleAuthenticated(bool success);
    void HandleScoreReported(bool success);

    // The leaderboard of the highest level reached, from the settings.
    static std::string LevelBoardId();
};
