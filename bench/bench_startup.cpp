// Start-up: process start to the first frames of the start screen, offscreen, against a
// bare SDL program that opens an offscreen software renderer and draws one frame. Both run
// as whole processes; the game gets a fresh save file each time. Goal: under 3x the bare
// program and under 300 ms.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Milliseconds from spawn to exit; negative when the program could not run or failed.
double RunProcess(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ms : -1;
}

// A folder of its own for the saves, removed at the end.
class SaveFolder {
public:
    SaveFolder() {
        std::string pattern = (fs::temp_directory_path() / "bench_startup-XXXXXX").string();
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~SaveFolder() {
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    std::string Fresh() { return (_path / ("save" + std::to_string(_next++) + ".db")).string(); }

private:
    fs::path _path;
    int _next = 0;
};

double RunGame(SaveFolder& saves) {
    return RunProcess({BRIGHTKEEP_EXE, "--offscreen", "--save", saves.Fresh(), "--seconds", "0.05"});
}

double RunBareSdl() { return RunProcess({FIRST_FRAME_SDL_EXE, "1280", "720"}); }

void Measure(benchmark::State& state, double (*run)(SaveFolder&)) {
    SaveFolder saves;
    for (auto _ : state) {
        double ms = run(saves);
        if (ms < 0) {
            state.SkipWithError("the program failed");
            break;
        }
        state.SetIterationTime(ms / 1000);
    }
}

void BM_GameFirstFrame(benchmark::State& state) { Measure(state, RunGame); }
void BM_BareSdlFirstFrame(benchmark::State& state) {
    Measure(state, [](SaveFolder&) { return RunBareSdl(); });
}

// Both programs in turns, which one runs first alternating, so load on the machine hits both.
void BM_Ratio(benchmark::State& state) {
    SaveFolder saves;
    double game = 0, bare = 0;
    int round = 0;
    for (auto _ : state) {
        double g = 0, b = 0;
        if (round++ % 2 == 0) {
            g = RunGame(saves);
            b = RunBareSdl();
        } else {
            b = RunBareSdl();
            g = RunGame(saves);
        }
        if (g < 0 || b < 0) {
            state.SkipWithError("a program failed");
            return;
        }
        game += g;
        bare += b;
    }
    double rounds = static_cast<double>(state.iterations());
    state.counters["game_ms"] = game / rounds;
    state.counters["bare_ms"] = bare / rounds;
    state.counters["ratio"] = game / bare;
    std::printf("start-up to the first frame: game %.1f ms, bare SDL %.1f ms, ratio %.2fx (goal: under 3x and 300 ms)\n",
                game / rounds, bare / rounds, game / bare);
}

}  // namespace

BENCHMARK(BM_GameFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSdlFirstFrame)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Ratio)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
