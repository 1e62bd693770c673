/*
 * Appends each analytics event to a file as one JSON line stamped with the UTC time. Initialize
 * answers later through PlatformEvents, while LogEvent writes at once and opens the file anew for
 * each event, so no handle is kept between calls. A failed write ends in a log warning, not in an
 * error for the caller.
 */
#include "engine/platform/FileAnalyticsChannel.h"

#include <spdlog/spdlog.h>

#include <chrono>
#include <ctime>
#include <fstream>

#include "engine/platform/PlatformEvents.h"

namespace eng {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    // strftime has no milliseconds, so they are taken from the same instant: 1250 ms since the
    // epoch leaves 250.
    auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03}Z", text, millis);
}

}  // namespace

FileAnalyticsChannel::FileAnalyticsChannel(PlatformEvents& events, std::string name, std::filesystem::path file,
                                           bool needsKey, std::string key)
    : _events(events), _name(std::move(name)), _file(std::move(file)), _needsKey(needsKey), _key(std::move(key)) {}

void FileAnalyticsChannel::Initialize(std::function<void(bool ready)> done) {
    // The lambda keeps a raw `this`, so the channel must still exist when the event runs.
    _events.Post(0, [this, done = std::move(done)] {
        bool ready = !_needsKey || !_key.empty();
        if (ready)
            spdlog::info("analytics: {} channel writes to {}", _name, _file.string());
        else
            spdlog::error("analytics: {} channel has no key in the settings and stays off", _name);
        // Once ready, a later call cannot switch the channel back off.
        _initialized = _initialized || ready;
        if (done) done(ready);
    });
}

void FileAnalyticsChannel::ActivateApp() { spdlog::debug("analytics: {} channel: app activated", _name); }

void FileAnalyticsChannel::LogEvent(const std::string& event, const nlohmann::json& params) {
    nlohmann::json line = {{"time", UtcNow()}, {"event", event},
                           {"params", params.is_object() ? params : nlohmann::json::object()}};
    // The error code is not read: a folder that could not be made shows up as a stream that fails
    // to open.
    std::error_code ec;
    if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ec);
    std::ofstream out(_file, std::ios::app);
    // Invalid UTF-8 in a parameter is replaced rather than throwing from the middle of a frame.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed so that a write error reaches the stream state before the test below.
    out.flush();
    if (!out && !_writeFailed) {
        _writeFailed = true;  // said once: a full disk must not flood the log
        spdlog::warn("analytics: cannot write {}", _file.string());
    }
}

}  // namespace eng
