/*
 * Starts the platform's social channel on Awake unless it is already running; the answer comes to
 * InitCallback, which on success activates the app, raises IsInitSuccess and then logs its first
 * event.
 */
#include "game/services/SocialManager.h"

#include <spdlog/spdlog.h>

#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"

ENG_COMPONENT(SocialManager)

void SocialManager::Awake() {
    Instance.Set(this);
    eng::AnalyticsChannel& channel = GetScene().Get<eng::Platform>().Social();
    if (channel.IsInitialized()) {
        channel.ActivateApp();
        return;
    }
    // The answer may come after this component is gone, so the callback holds a Ref and tests it
    // instead of capturing this.
    eng::Ref<SocialManager> self(this);
    channel.Initialize([self](bool ready) {
        if (self) self->InitCallback(ready);
    });
}

void SocialManager::InitCallback(bool initialized) {
    eng::AnalyticsChannel& channel = GetScene().Get<eng::Platform>().Social();
    if (!initialized) {
        spdlog::warn("social channel failed to start");
        return;
    }
    spdlog::info("social channel started");
    channel.ActivateApp();
    IsInitSuccess = true;
    LogEvent("fb_mobile_activate_app");
}

void SocialManager::LogEvent(const std::string& eventName, const nlohmann::json& params) {
    GetScene().Get<eng::Platform>().Social().LogEvent(eventName, params);
}
