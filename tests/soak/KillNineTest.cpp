// The save under kill -9: a game run that keeps saving gold and level is killed at random
// moments, a hundred times over one save file. After each kill the file passes SQLite's
// integrity check, holds the last pair the run reported or the change in flight after it,
// and the next run goes on from exactly there.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"

namespace {

struct Pair {
    long long gold = -1, level = -1;
};

// The child's stdout, read as it comes.
class ChurnRun {
public:
    ChurnRun(const std::filesystem::path& save, int seed) {
        int fds[2];
        if (pipe(fds) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            close(fds[1]);
            freopen("/dev/null", "w", stderr);
            const std::string seedText = std::to_string(seed);
            execl(SAVE_CHURN_BIN, SAVE_CHURN_BIN, "--headless", "--seed", seedText.c_str(), "--save", save.c_str(),
                  "--seconds", "100000", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        _out = fds[0];
    }
    ~ChurnRun() {
        if (_out >= 0) close(_out);
    }
    bool Started() const { return _pid > 0 && _out >= 0; }

    // Reads for up to `ms`; false at end of output.
    bool ReadFor(int ms) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (true) {
            const int left = static_cast<int>(
                std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()).count());
            pollfd p{_out, POLLIN, 0};
            if (poll(&p, 1, std::max(left, 0)) <= 0) return left > 0;
            char buffer[4096];
            const ssize_t n = read(_out, buffer, sizeof buffer);
            if (n <= 0) return false;
            _text.append(buffer, static_cast<std::size_t>(n));
        }
    }
    bool WaitForFirstLine(int ms) {
        for (int waited = 0; waited < ms && _text.find('\n') == std::string::npos; waited += 10)
            if (!ReadFor(10)) break;
        return _text.find('\n') != std::string::npos;
    }
    // Kills the run and takes what it wrote before it died.
    int KillAndDrain() {
        kill(_pid, SIGKILL);
        while (ReadFor(1000)) {
        }
        int status = 0;
        waitpid(_pid, &status, 0);
        return status;
    }
    Pair First() const { return Parse(_text.substr(0, _text.find('\n'))); }
    Pair Last() const {
        const std::size_t end = _text.rfind('\n');
        const std::size_t start = _text.rfind('\n', end - 1);
        return Parse(_text.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1)));
    }
    bool EndsWithWholeLine() const { return !_text.empty() && _text.back() == '\n'; }

private:
    static Pair Parse(const std::string& line) {
        Pair p;
        std::istringstream(line) >> p.gold >> p.level;
        return p;
    }

    pid_t _pid = -1;
    int _out = -1;
    std::string _text;
};

// Reads the file as another program would, without the store's mending.
struct Saved {
    std::string integrity;
    Pair values;
};

Saved ReadSave(const std::filesystem::path& file) {
    Saved saved;
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) return saved;
    auto one = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        std::string out;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW &&
            sqlite3_column_text(s, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return out;
    };
    saved.integrity = one("PRAGMA integrity_check");
    const std::string gold = one("SELECT int_value FROM kv WHERE key = 'Gold' AND kind = 'int'");
    const std::string level = one("SELECT int_value FROM kv WHERE key = 'Level' AND kind = 'int'");
    saved.values = {gold.empty() ? 0 : std::stoll(gold), level.empty() ? 1 : std::stoll(level)};
    sqlite3_close(db);
    return saved;
}

}  // namespace

TEST(SaveUnderKill, AHundredKillsKeepEveryCommittedValueAndAWholeFile) {
    TempFolder folder;
    const auto save = folder.Path() / "save.db";
    std::mt19937 random(7);
    Pair onDisk{0, 1};  // a new save: no gold, level 1
    for (int kill = 0; kill < 100; ++kill) {
        ChurnRun run(save, kill);
        ASSERT_TRUE(run.Started());
        ASSERT_TRUE(run.WaitForFirstLine(20000)) << "run " << kill << " never changed the save";
        const Pair first = run.First();
        EXPECT_EQ(first.gold, onDisk.gold + 1) << "run " << kill << " did not go on from the saved gold";
        EXPECT_EQ(first.level, onDisk.level + 1) << "run " << kill << " did not go on from the saved level";
        run.ReadFor(std::uniform_int_distribution<int>(0, 60)(random));
        const int status = run.KillAndDrain();
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "run " << kill << " ended by itself";
        ASSERT_TRUE(run.EndsWithWholeLine());

        const Pair reported = run.Last();
        const Saved saved = ReadSave(save);
        ASSERT_EQ(saved.integrity, "ok") << "after kill " << kill;
        // Gold is written before level: the change in flight may have reached one or both.
        const Pair& v = saved.values;
        const bool committed = (v.gold == reported.gold && v.level == reported.level) ||
                               (v.gold == reported.gold + 1 && v.level == reported.level) ||
                               (v.gold == reported.gold + 1 && v.level == reported.level + 1);
        ASSERT_TRUE(committed) << "after kill " << kill << ": saved " << v.gold << "/" << v.level
                               << ", last reported " << reported.gold << "/" << reported.level;
        onDisk = v;
    }
}
