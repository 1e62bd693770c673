#pragma once
// The log lines written while it lives, for tests that look for a quoted message.
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>
#include <string>

struct LogCapture {
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(2000);
    LogCapture() { spdlog::default_logger()->sinks().push_back(sink); }
    ~LogCapture() { std::erase(spdlog::default_logger()->sinks(), sink); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // How many lines hold `text`.
    int Count(const std::string& text) const {
        int n = 0;
        for (auto& line : sink->last_formatted()) n += line.find(text) != std::string::npos;
        return n;
    }
    bool Has(const std::string& text) const { return Count(text) > 0; }
};
