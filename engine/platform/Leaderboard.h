#pragma once
#include <string>

namespace eng {

// A platform leaderboard service: scores by leaderboard id and the platform's list screen.
class Leaderboard {
public:
    virtual ~Leaderboard() = default;
    virtual void ReportScore(const std::string& leaderboardId, int value) = 0;
    virtual void OpenRankList() = 0;
};

}  // namespace eng
