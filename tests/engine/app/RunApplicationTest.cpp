// The executable end to end: what a person at a shell sees.
#include "engine/app/Application.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/store/KeyValueStore.h"

#include "tests/engine/app/AppTestSupport.h"

namespace {

// The code is the exit status, or -1 when there was no executable to run or the command did not
// end by a normal exit.
struct Outcome {
    int code;
    std::string out, err;
};

// BRIGHTKEEP_BIN, else the build folder's executable (test programs sit in its tests/).
std::filesystem::path Binary() {
    if (const char* bin = std::getenv("BRIGHTKEEP_BIN")) return bin;
    // With an error code passed in, a failed read_symlink gives an empty path instead of throwing,
    // and the result is then just 'brightkeep'. Normally two steps up do it: /build/tests/app_test
    // leads to /build/brightkeep.
    std::error_code ec;
    return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "brightkeep";
}

Outcome RunBinary(const TempFolder& folder, const std::string& args) {
    std::string bin = Binary().string();
    if (!std::filesystem::exists(bin)) {
        ADD_FAILURE() << "no brightkeep executable at " << bin << " (build it, or set BRIGHTKEEP_BIN)";
        return {-1, "", ""};
    }
    auto out = folder.Path() / "out.txt", err = folder.Path() / "err.txt";
    // Paths are in single quotes so that spaces survive the shell; a path holding a single quote
    // would break the command. The args go in unquoted so that they split into separate options,
    // and callers quote paths inside them. The save path always lies in the test's folder, which
    // keeps the run away from a real save.
    std::string command = std::string("'") + bin + "' " + args + " --save '" + (folder.Path() / "save.db").string() +
                          "' >'" + out.string() + "' 2>'" + err.string() + "'";
    int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code, so it has to be unpacked. The output
    // files are complete by now, as the call waits for the command to end.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

// Starts the executable with `args`, lets it run for a moment, sends `signal`, and gives the
// exit code, or -1 when it had not ended a few seconds later (then it is killed).
int ExitCodeAfterSignal(const TempFolder& folder, const std::string& args, int signal) {
    // The exec makes the program take over the shell's process, so the pid from fork is the
    // program's own. Without it the signal could stop the shell and leave the program running.
    const std::string command = "exec '" + Binary().string() + "' " + args + " --save '" +
                                (folder.Path() / "save.db").string() + "' >/dev/null 2>'" +
                                (folder.Path() / "err.txt").string() + "'";
    const pid_t pid = fork();
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process, which would otherwise run or print twice.
        _exit(127);
    }
    // The program needs time to start and install its signal handling. A signal that came earlier
    // would kill it by default, and that is reported as -1.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    kill(pid, signal);
    int status = 0;
    // Polls 500 times with 10 ms between, about five seconds in all. WNOHANG makes waitpid return
    // 0 at once while the child still runs.
    for (int i = 0; i < 500; ++i) {
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    // Collects the killed child so that it does not stay behind as a zombie.
    waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

TEST(RunApplication, SignalsEndEvenARunThatWaitsOrCrawls) {
    TempFolder folder;
    const auto pipe = folder.Path() / "script.pipe";
    // Nobody ever writes to this pipe, so a run that reads its script from it is stuck waiting.
    // The other two cases are slowed so far that 100 seconds of play cannot end by themselves
    // before the signal.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const std::pair<std::string, int> cases[] = {
        {"--headless --seed 7 --speed 1e-9 --seconds 100", SIGINT},
        {"--headless --seed 7 --speed 1e-9 --seconds 100", SIGTERM},
        {"--headless --seed 7 --script '" + pipe.string() + "'", SIGTERM},
    };
    for (auto& [args, signal] : cases) {
        // The cases share one folder, so each later run starts from the save the one before it
        // left.
        EXPECT_EQ(ExitCodeAfterSignal(folder, args, signal), 0) << args << "\n" << ReadFile(folder.Path() / "err.txt");
        eng::KeyValueStore store;
        EXPECT_TRUE(store.Open(folder.Path() / "save.db")) << args;  // whole, and still a save
    }
}

TEST(RunApplication, BadScriptNamesItsLineAndRunsNothing) {
    TempFolder folder;
    auto script = folder.Write("bad.txt", "# setup\nwait 0.5\npress 0 0\nhover 3 4\n");
    Outcome o = RunBinary(folder, "--headless --seed 7 --script '" + script.string() + "'");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("script " + script.string() + ":4: unknown command 'hover'"), std::string::npos) << o.err;
    EXPECT_TRUE(o.out.empty()) << o.out;
}

TEST(RunApplication, BadOptionExitsWithTwo) {
    TempFolder folder;
    Outcome o = RunBinary(folder, "--headless --seconds never");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("--seconds needs a number"), std::string::npos) << o.err;
}

TEST(RunApplication, HeadlessScriptPrintsDumpLinesAndSucceeds) {
    TempFolder folder;
    auto script = folder.Write("s.txt", "wait 0.25\ndrag 0 0 200 0 0.25\ndump\n");
    Outcome o = RunBinary(folder, "--headless --seed 7 --dump --script '" + script.string() + "'");
    EXPECT_EQ(o.code, 0) << o.err;
    std::istringstream lines(o.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        auto d = nlohmann::json::parse(line);
        // The wait and the drag take 0.25 s each, which is 15 + 15 frames at 1/60 s. One line
        // comes from the script's dump command and one from the --dump option, both at frame 30.
        EXPECT_EQ(d["frame"], 30);
    }
    EXPECT_EQ(count, 2);
    // The log is written beside the save file, so --save moves it too.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "brightkeep.log"));
}

TEST(RunApplication, ASaveOptionOnAFileThatIsNoSaveIsRefusedAndTheFileKept) {
    TempFolder folder;
    const std::string notes = "shopping: bread, milk\n";
    folder.Write("save.db", notes);
    Outcome o = RunBinary(folder, "--headless --seconds 0.1");
    EXPECT_EQ(o.code, 2);
    EXPECT_NE(o.err.find("is not a save file"), std::string::npos) << o.err;
    EXPECT_EQ(ReadFile(folder.Path() / "save.db"), notes);
    // The dot after the name matters: save.db itself does not match, but a copy set aside under a
    // name such as save.db.old would.
    for (auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().filename().string().find("save.db."), std::string::npos) << entry.path();
}
