#pragma once
#include <filesystem>

#include "engine/platform/AnalyticsChannel.h"

namespace eng {

class PlatformEvents;

// A channel that appends one JSON line per event to its own file in the save folder:
// {"time":"2026-05-01T12:00:00.250Z","event":"GameRestart","params":{}}. A channel that
// needs a key refuses to start without one; the key is never written anywhere.
class FileAnalyticsChannel : public AnalyticsChannel {
public:
    FileAnalyticsChannel(PlatformEvents& events, std::string name, std::filesystem::path file,
                         bool needsKey = false, std::string key = "");

    const std::string& Name() const override { return _name; }
    void Initialize(std::function<void(bool ready)> done) override;
    bool IsInitialized() const override { return _initialized; }
    void ActivateApp() override;
    void LogEvent(const std::string& event, const nlohmann::json& params = nlohmann::json::object()) override;

    const std::filesystem::path& File() const { return _file; }

private:
    PlatformEvents& _events;
    std::string _name;
    std::filesystem::path _file;
    bool _needsKey;
    std::string _key;
    bool _initialized = false;
    bool _writeFailed = false;
};

}  // namespace eng
