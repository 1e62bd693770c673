#pragma once
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class AnalyticsChannel;
}

// Starts the install-attribution channel on its first frame and forwards events to it.
class AttributionManager : public eng::Component {
public:
    static inline Tarn::InstanceSlot<AttributionManager> Instance;

    void Awake() override;
    void Start() override;

    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::map<std::string, std::string>& params);

private:
    eng::AnalyticsChannel* Channel();

    std::map<std::string, std::string> _dic;  // sent with every event that has no parameters
};
