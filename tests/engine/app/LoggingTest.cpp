/*
 * Checks the logging that Logging::Setup installs by reading back both places its lines go, a log
 * file in a temporary folder and standard error. The spdlog default logger is shared by the whole
 * process, so each test runs Setup again for its own file. Tests that look at standard error start
 * their capture before that Setup. Lines are flushed before they are read, as they may still sit
 * in a buffer.
 */
#include "engine/app/Logging.h"

#include <gtest/gtest.h>

#include <spdlog/spdlog.h>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include "tests/engine/app/AppTestSupport.h"

using eng::Logging;

namespace {

// What the process writes to standard error while it lives, read back by Text().
class StderrCapture {
public:
    // Capture works on the file descriptor, so it catches text written through stdio and text
    // written directly. The flush sends what is already buffered to the real standard error,
    // before that text can end up in the file.
    StderrCapture() {
        std::fflush(stderr);
        _saved = dup(STDERR_FILENO);
        int fd = open(_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Descriptor 2 now refers to the file as well, so the descriptor from open can be closed
        // and the file stays open.
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    ~StderrCapture() { Restore(); }
    // A copy would hold the same saved descriptor, and both destructors would restore and close
    // it.
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    // Reading ends the capture: lines logged later go to the real standard error, and a second
    // call gives the same text again. Call it after the last line of interest.
    std::string Text() {
        spdlog::default_logger()->flush();
        Restore();
        return ReadFile(_file);
    }

private:
    // The value -1 marks the stream as already restored, so the destructor does nothing after
    // Text(). The flush comes before dup2, or buffered text would go to the real standard error
    // and be missing from the file.
    void Restore() {
        if (_saved < 0) return;
        std::fflush(stderr);
        dup2(_saved, STDERR_FILENO);
        close(_saved);
        _saved = -1;
    }
    TempFolder _folder;
    // Built from _folder, which therefore has to be declared first; both exist before the
    // constructor body opens the file.
    std::filesystem::path _file = _folder.Path() / "stderr.txt";
    int _saved = -1;
};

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

TEST(Logging, EachRunStartsAfreshAndKeepsThePreviousRunsFile) {
    LogFile log;
    spdlog::info("first run");
    // Setting up the same path again stands for a second run: the current file becomes '.1' and an
    // empty one takes its place. The third Setup below puts the second run's file in '.1', so one
    // earlier run is kept there and the first is gone.
    Logging::Setup(log.file);
    spdlog::info("second run");
    EXPECT_EQ(log.Text().find("first run"), std::string::npos);
    EXPECT_NE(log.Text().find("second run"), std::string::npos);
    std::filesystem::path previous = log.file.string() + ".1";
    EXPECT_NE(ReadFile(previous).find("first run"), std::string::npos);
    Logging::Setup(log.file);
    EXPECT_EQ(ReadFile(previous).find("first run"), std::string::npos);
    EXPECT_NE(ReadFile(previous).find("second run"), std::string::npos);
}

TEST(Logging, SymlinkedLogLeavesItsTargetWhole) {
    TempFolder folder;
    const auto target = folder.Write("notes.txt", "my own notes\n");
    const auto file = folder.Path() / "brightkeep.log";
    std::filesystem::create_symlink(target, file);
    // Setup has to replace the link itself with a plain file. Writing through the link would cut
    // or overwrite the user's notes.
    Logging::Setup(file);
    spdlog::info("a run");
    spdlog::default_logger()->flush();
    EXPECT_EQ(ReadFile(target), "my own notes\n");
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_NE(ReadFile(file).find("a run"), std::string::npos);
}

TEST(Logging, LinesReachStandardErrorAsWellAsTheFile) {
    StderrCapture err;
    LogFile log;
    spdlog::warn("seen twice");
    const std::string text = err.Text();
    EXPECT_NE(text.find("seen twice"), std::string::npos) << text;
    EXPECT_NE(text.find("warn"), std::string::npos) << text;
    EXPECT_NE(log.Text().find("seen twice"), std::string::npos);
}

TEST(Logging, LevelFiltersTheFileAndStandardError) {
    StderrCapture err;
    LogFile log;
    Logging::SetLevel("warn");
    spdlog::info("quiet");
    spdlog::warn("loud");
    Logging::SetLevel("nonsense");  // keeps warn
    spdlog::info("still quiet");
    // Puts the level back, since the logger lives on after this test.
    Logging::SetLevel("info");
    const std::string text = err.Text();
    // One search covers both info lines, because 'still quiet' also contains 'quiet'.
    for (const std::string& where : {log.Text(), text}) {
        EXPECT_EQ(where.find("quiet"), std::string::npos) << where;
        EXPECT_NE(where.find("loud"), std::string::npos) << where;
    }
    EXPECT_NE(text.find("unknown log level 'nonsense'"), std::string::npos) << text;
}

TEST(Logging, UnwritableFileLeavesStderrLogging) {
    StderrCapture err;
    // A folder that cannot be made, even by root: its parent is a plain file.
    TempFolder folder;
    // The temporary stream closes at the end of this statement, so the plain file is on disk
    // before Setup tries to use it as a folder.
    std::ofstream(folder.Path() / "plain") << "not a folder";
    Logging::Setup(folder.Path() / "plain" / "brightkeep.log");
    spdlog::info("still logging");
    const std::string text = err.Text();
    EXPECT_NE(text.find("no log file"), std::string::npos) << text;
    EXPECT_NE(text.find("still logging"), std::string::npos) << text;
}
