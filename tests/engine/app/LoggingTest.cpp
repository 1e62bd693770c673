#include "engine/app/Logging.h"

#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include "tests/engine/app/AppTestSupport.h"

using eng::Logging;

namespace {
// A log file in a fresh folder; Text() flushes and reads it back.
struct LogFile {
    LogFile() { Logging::Setup(file); }
    std::string Text() const {
        spdlog::default_logger()->flush();
        return ReadFile(file);
    }
    TempFolder folder;
    std::filesystem::path file = folder.Path() / "brightkeep.log";
};
}  // namespace

TEST(Logging, Utf8LinesReachTheFileByteForByte) {
    LogFile log;
    const std::string line = "是否为中国地区：true — ünïcødé ✓";
    spdlog::info("{}", line);
    EXPECT_NE(log.Text().find(line), std::string::npos) << log.Text();
}

TEST(Logging, EachRunStartsTheFileAfresh) {
    LogFile log;
    spdlog::info("first run");
    Logging::Setup(log.file);
    spdlog::info("second run");
    EXPECT_EQ(log.Text().find("first run"), std::string::npos);
    EXPECT_NE(log.Text().find("second run"), std::string::npos);
}

TEST(Logging, LevelFiltersTheFile) {
    LogFile log;
    Logging::SetLevel("warn");
    spdlog::info("quiet");
    spdlog::warn("loud");
    Logging::SetLevel("nonsense");  // keeps warn
    spdlog::info("still quiet");
    Logging::SetLevel("info");
    EXPECT_EQ(log.Text().find("quiet"), std::string::npos);
    EXPECT_NE(log.Text().find("loud"), std::string::npos);
}

TEST(Logging, UnwritableFileLeavesStderrLogging) {
    EXPECT_NO_THROW(Logging::Setup("/nonexistent/brightkeep/dir/brightkeep.log"));
    EXPECT_NO_THROW(spdlog::info("still logging"));
}
