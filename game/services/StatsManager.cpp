/*
 * Sends analytics events to whichever channels exist, leaving out the social one until it reports
 * success. FrameUpdate, once Init has started the clock, compares it with the last heartbeat and
 * logs another when a minute has passed.
 */
#include "game/services/StatsManager.h"

#include "game/core/LocalTicks.h"
#include "game/services/AttributionManager.h"
#include "game/services/SocialManager.h"

StatsManager::StatsManager() : Now(&LocalTicks::Now) {}

void StatsManager::Init() {
    _lastSendTime = Now();
    _started = true;
}

void StatsManager::LogEvent(const std::string& eventName) {
    if (SocialManager::Instance && SocialManager::Instance->IsInitSuccess) SocialManager::Instance->LogEvent(eventName);
    if (AttributionManager::Instance) AttributionManager::Instance->LogEvent(eventName);
}

void StatsManager::LogEventAttribution(const std::string& eventName, const std::map<std::string, std::string>& params) {
    if (AttributionManager::Instance) AttributionManager::Instance->LogEvent(eventName, params);
}

void StatsManager::LogEventSocial(const std::string& eventName, const nlohmann::json& params) {
    if (SocialManager::Instance && SocialManager::Instance->IsInitSuccess) SocialManager::Instance->LogEvent(eventName, params);
}

void StatsManager::FrameUpdate() {
    if (!_started) return;  // the clock starts at Init: a minute before it is no minute online
    const std::int64_t now = Now();
    if (now - _lastSendTime < _AMinute) return;
    LogEvent("OnlineTime");
    // Counted from this reading, not from when the beat was due: after a gap of five minutes one
    // event is sent, not five.
    _lastSendTime = now;
}
