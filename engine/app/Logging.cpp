#include "engine/app/Logging.h"

#include <memory>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {

namespace {

// The last run's log becomes "<file>.1", so the lines that explain a problem outlive the next
// start. A symlink is moved itself, never followed: its target is not ours to empty.
void KeepPreviousRun(const std::filesystem::path& logFile) {
    std::error_code ec;
    if (!std::filesystem::exists(std::filesystem::symlink_status(logFile, ec))) return;
    std::filesystem::path previous = logFile;
    previous += ".1";
    std::filesystem::rename(logFile, previous, ec);
}

}  // namespace

void Logging::Setup(const std::filesystem::path& logFile) {
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::string fileProblem;
    KeepPreviousRun(logFile);
    try {
        // Appending: where the old file could not be moved, its lines stay.
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile.string(), false));
    } catch (const spdlog::spdlog_ex& e) {
        fileProblem = e.what();
    }
    auto logger = std::make_shared<spdlog::logger>("brightkeep", sinks.begin(), sinks.end());
    logger->set_pattern("[%H:%M:%S.%e] [%l] %v");
    // A crash or a kill must not lose the last lines that explain it.
    logger->flush_on(spdlog::level::info);
    spdlog::set_default_logger(logger);
    if (!fileProblem.empty()) spdlog::warn("no log file: {}", fileProblem);
}

void Logging::SetLevel(const std::string& level) {
    auto parsed = spdlog::level::from_str(level);
    // from_str answers "off" for names it does not know.
    if (parsed == spdlog::level::off && level != "off") {
        spdlog::warn("unknown log level '{}'", level);
        return;
    }
    spdlog::set_level(parsed);
}

}  // namespace eng
