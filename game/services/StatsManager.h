#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/core/Singleton.h"

// The one entry point for analytics: fans an event out to the attribution and social channels,
// and sends a heartbeat once a minute of wall-clock time.
class StatsManager : public Tarn::Singleton<StatsManager> {
public:
    static constexpr std::int64_t _AMinute = 600000000;  // ticks

    void Init();
    // Both channels: the social one (only once it is ready) without parameters, then attribution.
    void LogEvent(const std::string& eventName);
    void LogEventAttribution(const std::string& eventName, const std::map<std::string, std::string>& params);
    // Values are texts unless an event says otherwise (a number in the JSON).
    void LogEventSocial(const std::string& eventName, const nlohmann::json& params = nlohmann::json::object());
    void FrameUpdate();

    // The wall clock, in local ticks; tests put a clock of their own here.
    std::function<std::int64_t()> Now;

    StatsManager();

private:
    std::int64_t _lastSendTime = 0;
    bool _started = false;
};
