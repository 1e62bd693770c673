#pragma once
#include "engine/platform/Leaderboard.h"

namespace eng {

// The desktop has no leaderboard service: scores go nowhere (a debug line says so).
class LocalLeaderboard : public Leaderboard {
public:
    void ReportScore(const std::string& leaderboardId, int value) override;
    void OpenRankList() override;
};

}  // namespace eng
