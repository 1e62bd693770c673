/*
 * Passes scores and the request to open the rank list to the platform's leaderboard service,
 * looked up through the scene on each call; the two result handlers only write what they are told
 * to the log.
 */
#include "game/services/LeaderboardManager.h"

#include <spdlog/spdlog.h>

#include "engine/assets/Settings.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/core/GameEnv.h"

ENG_COMPONENT(LeaderboardManager)

void LeaderboardManager::Awake() { Instance.Set(this); }

void LeaderboardManager::ReportScore(const std::string& id, int value) {
    GetScene().Get<eng::Platform>().Leaderboards().ReportScore(id, value);
}

void LeaderboardManager::OpenRankList() { GetScene().Get<eng::Platform>().Leaderboards().OpenRankList(); }

void LeaderboardManager::HandleAuthenticated(bool success) {
    spdlog::info("*** HandleAuthenticated: success = {}", success ? "True" : "False");
}

void LeaderboardManager::HandleScoreReported(bool success) {
    spdlog::info("*** HandleScoreReported: success = {}", success ? "True" : "False");
}

// Static, so it reads the settings through the current scene and needs no instance of the
// component.
std::string LeaderboardManager::LevelBoardId() {
    return GameEnv::CurrentScene().Get<eng::Settings>().String("analytics/leaderboards/highest_level");
}
