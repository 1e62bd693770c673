#include "engine/app/Logging.h"

#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include "tests/engine/app/AppTestSupport.h"

using eng::Logging;

TEST(Logging, Utf8LinesReachTheFileByteForByte) {
    TempFolder folder;
    auto file = folder.Path() / "brightkeep.log";
    Logging::Setup(file);
    const std::string line = "是否为中国地区：true — ünïcødé ✓";
    spdlog::info("{}", line);
    spdlog::default_logger()->flush();
    std::string text = ReadFile(file);
    EXPECT_NE(text.find(line), std::string::npos) << text;
}

TEST(Logging, EachRunStartsTheFileAfresh) {
    TempFolder folder;
    auto file = folder.Path() / "brightkeep.log";
    Logging::Setup(file);
    spdlog::info("first run");
    Logging::Setup(file);
    spdlog::info("second run");
    spdlog::default_logger()->flush();
    std::string text = ReadFile(file);
    EXPECT_EQ(text.find("first run"), std::string::npos);
    EXPECT_NE(text.find("second run"), std::string::npos);
}

TEST(Logging, LevelFiltersTheFile) {
    TempFolder folder;
    auto file = folder.Path() / "brightkeep.log";
    Logging::Setup(file);
    Logging::SetLevel("warn");
    spdlog::info("quiet");
    spdlog::warn("loud");
    Logging::SetLevel("nonsense");  // keeps warn
    spdlog::info("still quiet");
    Logging::SetLevel("info");
    spdlog::default_logger()->flush();
    std::string text = ReadFile(file);
    EXPECT_EQ(text.find("quiet"), std::string::npos);
    EXPECT_NE(text.find("loud"), std::string::npos);
}

TEST(Logging, UnwritableFileLeavesStderrLogging) {
    EXPECT_NO_THROW(Logging::Setup("/nonexistent/brightkeep/dir/brightkeep.log"));
    EXPECT_NO_THROW(spdlog::info("still logging"));
}
