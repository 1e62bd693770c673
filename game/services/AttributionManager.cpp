/*
 * Passes named events with string parameters to the platform's attribution channel, which Start
 * initialises; a failed start is only logged as a warning.
 */
#include "game/services/AttributionManager.h"

#include <spdlog/spdlog.h>

#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(AttributionManager)

void AttributionManager::Awake() { Instance.Set(this); }

eng::AnalyticsChannel* AttributionManager::Channel() { return &GetScene().Get<eng::Platform>().Attribution(); }

// The channel takes its developer key and the application id from the settings.
void AttributionManager::Start() {
    Channel()->Initialize([](bool ready) {
        if (!ready) spdlog::warn("attribution channel did not start");
    });
}

void AttributionManager::LogEvent(const std::string& eventName) { LogEvent(eventName, _dic); }

void AttributionManager::LogEvent(const std::string& eventName, const std::map<std::string, std::string>& params) {
    // Made an object up front because a default json value is null: an event without parameters
    // then sends {} instead of null.
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : params) j[k] = v;
    Channel()->LogEvent(eventName, j);
}
