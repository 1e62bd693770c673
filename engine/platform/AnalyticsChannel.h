#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// One analytics service (attribution, social): started once, then takes named events with
// parameters (texts, or numbers where an event says so).
class AnalyticsChannel {
public:
    virtual ~AnalyticsChannel() = default;
    virtual const std::string& Name() const = 0;
    // Answers once, on the main thread, whether the channel is ready.
    virtual void Initialize(std::function<void(bool ready)> done) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;
    virtual void LogEvent(const std::string& event, const nlohmann::json& params = nlohmann::json::object()) = 0;
};

}  // namespace eng
