/*
 * Accepts leaderboard calls and drops them after a debug log line: no score is stored, no list
 * opens.
 */
#include "engine/platform/LocalLeaderboard.h"

#include <spdlog/spdlog.h>

namespace eng {

void LocalLeaderboard::ReportScore(const std::string& leaderboardId, int value) {
    spdlog::debug("leaderboard: no service here, score {} for {} not sent", value, leaderboardId);
}

void LocalLeaderboard::OpenRankList() { spdlog::debug("leaderboard: no service here, nothing to open"); }

}  // namespace eng
