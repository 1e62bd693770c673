#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Component.h"
#include "game/core/InstanceSlot.h"

// Starts the social network's app-event channel when created and records when it is ready.
// Events sent before that reach the attribution channel only.
class SocialManager : public eng::Component {
public:
    static inline Tarn::InstanceSlot<SocialManager> Instance;
    bool IsInitSuccess = false;

    void Awake() override;
    void InitCallback(bool initialized);

    void LogEvent(const std::string& eventName, const nlohmann::json& params = nlohmann::json::object());
};
