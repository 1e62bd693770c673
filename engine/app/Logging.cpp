#include "engine/app/Logging.h"

#include <memory>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace eng {

void Logging::Setup(const std::filesystem::path& logFile) {
    std::vector<spdlog::sink_ptr> sinks{std::make_shared<spdlog::sinks::stderr_color_sink_mt>()};
    std::string fileProblem;
    try {
        sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(logFile.string(), true));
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
