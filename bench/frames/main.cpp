// The game's own frames, measured side by side and printed as one table with the targets:
// logic and physics a frame and headless speed (start screen, battle, crowd, practice ground), the
// offscreen frame, drawing through the engine against a bare SDL replay of the same calls,
// start-up against a bare SDL program, peak memory of headless runs, and the bot playing
// headless on one core. Every figure comes
// from whole runs of the real game loop, in child processes taken in turns; a ratio is the
// median of ratios taken side by side.
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ChildRun.h"

// Handed to posix_spawn so that children inherit this process's variables, among them
// BENCH_FRAMES_WINDOWS, which the child run reads.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kAutoplaySeconds = 600;  // game seconds of one bot run
// These strings are passed to the child as its scene and also serve as keys when the figures are
// stored and printed, so a new name must be known to ChildRun and to NameOf.
constexpr const char* kScenes[] = {"start", "battle", "crowd", "duel"};
constexpr const char* kSizes[] = {"1280x720", "1920x1080"};

// The monotonic clock is shared by all processes on the machine, so a time written by a child can
// be compared with a startNs taken here.
double NowNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// The defaults describe a run that never started. A child ended by a signal also keeps code -1,
// and `ok` is true for exit status 0 alone.
struct Spawned {
    bool ok = false;
    int code = -1;  // the exit status, when it exited
    double startNs = 0, endNs = 0;
    long maxRssKb = 0;
};

// Starts one child and waits for it to end. args[0] must be a path, since posix_spawn does not
// search PATH.
Spawned Spawn(const std::vector<std::string>& args, const fs::path& stdoutFile = "/dev/null") {
    std::vector<char*> argv;
    // The pointers lead into `args`, which outlives the call; the cast only meets the signature,
    // as posix_spawn does not write to the strings.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's output goes to a file or nowhere, so it cannot mix with the table this process
    // prints.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    Spawned run;
    run.startNs = NowNs();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    // wait4 reports the usage of this one child. getrusage for children would give the largest
    // peak of all those waited for so far, and one big run would hide the rest.
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.endNs = NowNs();
    run.maxRssKb = usage.ru_maxrss;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.ok = run.code == 0;
    return run;
}

// Runs `args` held to the one core this process is on, as children take their parent's cores.
Spawned SpawnOnOneCore(const std::vector<std::string>& args) {
    cpu_set_t all, one;
    sched_getaffinity(0, sizeof all, &all);
    CPU_ZERO(&one);
    // sched_getcpu gives -1 on failure, and core 0 is taken then.
    const int core = sched_getcpu();
    CPU_SET(core < 0 ? 0 : core, &one);
    sched_setaffinity(0, sizeof one, &one);
    Spawned run = Spawn(args);
    // Puts the old set of cores back, or this process and every later child would stay on the one
    // core.
    sched_setaffinity(0, sizeof all, &all);
    return run;
}

using Figures = std::map<std::string, std::vector<double>>;

// Appends to what is there, so the rounds add up: 3 rounds of 7 windows leave 21 values under
// frame_us. A missing file adds nothing, and reading stops at the first pair that does not parse.
void ReadFigures(const fs::path& file, Figures& into) {
    std::ifstream in(file);
    std::string name;
    double value = 0;
    while (in >> name >> value) into[name].push_back(value);
}

// Takes a copy, so sorting leaves the caller's order alone; Print needs that order to pair
// start-up times. {4, 1, 2, 3} gives 2.5, and no values give -1.
double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// A temporary directory for saves and figures, removed with everything in it when the Bench that
// owns it goes.
class Scratch {
public:
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "bench_frames-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's, so `pattern` holds the real path
        // afterwards.
        if (mkdtemp(pattern.data())) _path = pattern;
    }
    ~Scratch() {
        // With an error code remove_all reports failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        if (!_path.empty()) fs::remove_all(_path, ec);
    }
    // Only makes up a name and creates nothing. The counter is shared by all stems, so no name
    // comes twice: figures0, save1, figures2.
    fs::path Fresh(const std::string& stem) { return _path / (stem + std::to_string(_next++)); }

private:
    fs::path _path;
    int _next = 0;
};

// One sort of frame run. Key() ties Frames, which stores under it, to Print, which looks it up:
// both must build it from the same three strings, as in "draw start 1280x720".
struct Kind {
    std::string what, scene, size;
    std::string Key() const { return what + " " + scene + " " + size; }
};

// One line of the table; target and verdict stay empty for a figure without a goal.
struct Row {
    std::string measure, value, target, verdict;
};

// Patterns may use up to three floating-point fields; printf ignores arguments left over. Text
// beyond 127 characters is cut.
std::string Format(const char* pattern, double a, double b = 0, double c = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b, c);
    return text;
}

// Runs the children and gathers their figures in maps, which Print turns into the table, so Print
// comes last. A failed run sets _failed and the rest go on, apart from Autoplay, which stops at
// its first failure.
class Bench {
public:
    Bench(std::string self, std::string bare, std::string game, std::string data)
        : _self(std::move(self)), _bare(std::move(bare)), _game(std::move(game)), _data(std::move(data)) {}

    // Four scenes with four kinds each make 16 runs a round, or 48 in three rounds.
    void Frames(int rounds) {
        std::vector<Kind> kinds;
        for (const char* scene : kScenes) {
            kinds.push_back({"headless", scene, "1280x720"});
            kinds.push_back({"draw", scene, "1280x720"});
            for (const char* size : kSizes) kinds.push_back({"offscreen", scene, size});
        }
        for (int round = 0; round < rounds; ++round)
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                // Odd rounds go through the list backwards, so a machine that slows down over time
                // does not always burden the same kinds.
                const Kind& kind = kinds[round % 2 ? kinds.size() - 1 - i : i];
                const fs::path out = _scratch.Fresh("figures");
                // These eight strings are the argc of 8 that main tests for, in the order of
                // ChildRun's fields after "child". Each run gets a save name of its own, so none
                // starts from what another left.
                const Spawned run = Spawn({_self, "child", kind.what, kind.scene, _data,
                                           _scratch.Fresh("save").string() + ".db", kind.size, out.string()});
                if (!run.ok) {
                    std::fprintf(stderr, "bench_frames: the %s run failed\n", kind.Key().c_str());
                    _failed = true;
                    continue;
                }
                ReadFigures(out, _figures[kind.Key()]);
                // Keeps the highest peak over the rounds; a scene seen for the first time starts
                // from 0.
                if (kind.what == "headless") _peakKb[kind.scene] = std::max(_peakKb[kind.scene], run.maxRssKb);
            }
    }

    // The game up to its first frames against the bare SDL program, in turns: a first launch
    // (a new save file, which SQLite creates and syncs to disk) and a later one (the save there).
    void Startup(int rounds) {
        const std::string kept = _scratch.Fresh("kept").string() + ".db";
        auto game = [&](const std::string& launch, const std::string& save) {
            const fs::path out = _scratch.Fresh("startup");
            const Spawned run = Spawn({_self, "child", "startup", "start", _data, save, "1280x720", out.string()});
            Figures f;
            ReadFigures(out, f);
            // The comma expression sets the flag and returns void in one statement. A failed run
            // adds no sample, so the lists may end up with different lengths.
            if (!run.ok || f["first_frame_ns"].empty() || f["start_frame_ns"].empty()) return _failed = true, void();
            // startNs is taken just before the spawn, so creating and loading the process is part
            // of the time.
            _startup[launch + " first"].push_back((f["first_frame_ns"][0] - run.startNs) / 1e6);
            _startup[launch + " start"].push_back((f["start_frame_ns"][0] - run.startNs) / 1e6);
        };
        auto bare = [&] {
            const fs::path out = _scratch.Fresh("bare");
            // The bare program prints its figures to standard output, which is sent to the file
            // read below.
            const Spawned run = Spawn({_bare, "1280", "720"}, out);
            Figures f;
            ReadFigures(out, f);
            if (!run.ok || f["frame_ns"].empty()) return _failed = true, void();
            _startup["bare"].push_back((f["frame_ns"][0] - run.startNs) / 1e6);
        };
        game("warm", kept);  // makes the kept save; not counted
        _startup.clear();
        for (int round = 0; round < rounds; ++round) {
            // The bare run stays in the middle, next to both launches it is compared with, while
            // those two swap ends each round. The comma operator runs the three strictly from left
            // to right.
            if (round % 2 == 0) {
                game("new", _scratch.Fresh("save").string() + ".db"), bare(), game("kept", kept);
            } else {
                game("kept", kept), bare(), game("new", _scratch.Fresh("save").string() + ".db");
            }
        }
    }

    void Memory() {
        const Spawned run = Spawn({_game, "--headless", "--data", _data, "--save",
                                   _scratch.Fresh("save").string() + ".db", "--seed", "7", "--seconds", "120"});
        if (!run.ok) _failed = true;
        _peakKb["game"] = run.maxRssKb;
    }

    // The bot playing headless on one core: simulated seconds a wall second, and peak memory.
    void Autoplay(int rounds) {
        for (int round = 0; round < rounds; ++round) {
            const Spawned run = SpawnOnOneCore({_game, "--headless", "--autoplay", "--data", _data, "--save",
                                                _scratch.Fresh("save").string() + ".db", "--seed", "7", "--seconds",
                                                std::to_string(kAutoplaySeconds)});
            // Exit status 2 is not counted as a failure: Print then shows the figure as not
            // measured.
            if (run.code == 2) return void(_noBot = true);  // this build refuses --autoplay
            if (!run.ok) return void(_failed = true);
            // Game seconds over wall seconds: 600 played in 1.2 s come to 500.
            _autoplayTimes.push_back(kAutoplaySeconds / ((run.endNs - run.startNs) / 1e9));
            _peakKb["autoplay"] = std::max(_peakKb["autoplay"], run.maxRssKb);
        }
    }

    int Print() {
        std::vector<Row> rows;
        // A key that was never filled is created empty here, and its median is -1.
        auto frameUs = [&](const Kind& k) { return Median(_figures[k.Key()]["frame_us"]); };
        for (const char* scene : kScenes) {
            const double us = frameUs({"headless", scene, "1280x720"});
            // A frame is a sixtieth of a game second, about 16667 us. At 5 us a frame the game
            // runs 3333 times as fast as real time; the goal of 3000 allows about 5.6 us.
            const double times = 1e6 / 60 / us;
            const bool targeted = Targeted(scene);
            rows.push_back({"(a) logic and physics a frame, " + NameOf(scene), Format("%.1f us", us), "", ""});
            rows.push_back({"(d) headless, " + NameOf(scene), Format("%.0fx real time", times), targeted ? ">= 3000x" : "",
                            targeted ? Verdict(times >= 3000) : ""});
        }
        for (const char* size : kSizes)
            for (const char* scene : kScenes) {
                // From microseconds to milliseconds; a frame of 2 ms prints as 8x real time.
                const double ms = frameUs({"offscreen", scene, size}) / 1000;
                const bool targeted = Targeted(scene);
                rows.push_back({"offscreen frame, " + NameOf(scene) + " " + size,
                                Format("%.2f ms (%.0fx real time)", ms, 1000.0 / 60 / ms), targeted ? "< 4 ms" : "",
                                targeted ? Verdict(ms < 4) : ""});
            }
        for (const char* scene : kScenes) {
            Figures& f = _figures[Kind{"draw", scene, "1280x720"}.Key()];
            // The median of the single ratios, which need not equal the quotient of the two
            // medians printed beside it.
            const double ratio = Median(f["draw_ratio"]);
            rows.push_back({"(b) drawing, engine / bare replay, " + NameOf(scene),
                            Format("%.2fx (%.2f / %.2f ms)", ratio, Median(f["engine_draw_ms"]), Median(f["bare_draw_ms"])),
                            "<= 1.15x", Verdict(ratio <= 1.15)});
            // A difference of -1 means the pictures could not be compared, as when one could not
            // be read.
            rows.push_back({"    calls a frame; replay pixels that differ", Format("%.0f; %.0f", Median(f["draw_ops"]), Median(f["replay_differs_px"])), "", ""});
        }
        const double bareMs = Median(_startup["bare"]);
        for (const auto& [launch, label] : {std::pair{"kept", "a later launch"}, std::pair{"new", "a first launch (new save)"}})
            for (const auto& [frame, what] : {std::pair{"first", "first frame (loading bar)"}, std::pair{"start", "first start-screen frame"}}) {
                // The reference stays valid while _startup["bare"] is looked up below, since a
                // std::map does not move its elements on insertion.
                const std::vector<double>& game = _startup[std::string(launch) + " " + frame];
                std::vector<double> ratios;
                // Sample i of the game is set against sample i of the bare program, which is the
                // same round as long as no run failed. The shorter list sets the end.
                for (std::size_t i = 0; i < std::min(game.size(), _startup["bare"].size()); ++i)
                    ratios.push_back(game[i] / _startup["bare"][i]);
                const double ratio = Median(ratios);
                const bool targeted = std::string(frame) == "first";
                rows.push_back({std::string("(c) start-up to the ") + what + ", " + label + " / bare SDL",
                                Format("%.2fx (%.1f / %.1f ms)", ratio, Median(game), bareMs), targeted ? "<= 3x" : "",
                                targeted ? Verdict(ratio <= 3) : ""});
            }
        // The map is there only to pair names with values; its rows come out sorted by name, not
        // in the order written.
        for (const auto& [name, kb] : std::map<std::string, long>{{"brightkeep --headless, start screen, 120 s", _peakKb["game"]},
                                                                  {"headless battle", _peakKb["battle"]},
                                                                  {"headless crowd", _peakKb["crowd"]}})
            rows.push_back({"peak memory, " + name, Format("%.1f MB", kb / 1024.0), "< 60 MB", Verdict(kb / 1024.0 < 60)});

        if (_noBot) {
            rows.push_back({"(d) headless autoplay, one core", "not measured: this build has no bot", ">= 500x", ""});
        } else {
            const double times = Median(_autoplayTimes);
            rows.push_back({"(d) headless autoplay, one core", Format("%.0fx real time", times), ">= 500x", Verdict(times >= 500)});
            const double mb = _peakKb["autoplay"] / 1024.0;
            rows.push_back({"peak memory, brightkeep --headless --autoplay, " + std::to_string(kAutoplaySeconds) + " s",
                            Format("%.1f MB", mb), "< 150 MB", Verdict(mb < 150)});
        }

        // Start from the lengths of the headings "measure", "value" and "target", so that a column
        // is never narrower than its title.
        std::size_t width[3] = {7, 5, 6};
        for (const Row& r : rows) {
            width[0] = std::max(width[0], r.measure.size());
            width[1] = std::max(width[1], r.value.size());
            width[2] = std::max(width[2], r.target.size());
        }
        auto line = [&](const Row& r) {
            std::printf("%-*s  %-*s  %-*s  %s\n", static_cast<int>(width[0]), r.measure.c_str(), static_cast<int>(width[1]),
                        r.value.c_str(), static_cast<int>(width[2]), r.target.c_str(), r.verdict.c_str());
        };
        line({"measure", "value", "target", ""});
        for (const Row& r : rows) line(r);
        if (_failed) std::printf("some runs failed: their figures are missing above\n");
        // A missed target does not change the exit status; only a failed run does.
        return _failed ? 1 : 0;
    }

private:
    static std::string Verdict(bool met) { return met ? "met" : "MISSED"; }

    // The crowd is twice what a round keeps standing: it shows how the frame grows, with no goal.
    static bool Targeted(const std::string& scene) { return scene != "crowd"; }

    // Anything but the first three names is taken for the crowd.
    static std::string NameOf(const std::string& scene) {
        if (scene == "start") return "start screen";
        if (scene == "duel") return "practice ground, idle";
        if (scene == "battle") return "battle, 4 enemies fighting (a round's most)";
        return "crowd, 8 enemies fighting (no goal)";
    }

    std::string _self, _bare, _game, _data;
    Scratch _scratch;
    std::map<std::string, Figures> _figures;
    // Milliseconds from spawn to frame, under "bare" or a launch and a frame, such as "kept first"
    // or "new start".
    std::map<std::string, std::vector<double>> _startup;
    // Keyed by scene name for the headless child runs, and by "game" and "autoplay" for the game's
    // own executable.
    std::map<std::string, long> _peakKb;
    std::vector<double> _autoplayTimes;
    bool _failed = false, _noBot = false;
};

}  // namespace

// The same executable is both the bench and its children: called with "child" it does one measured
// run and returns before any Bench exists.
int main(int argc, char** argv) {
    if (argc == 8 && std::string(argv[1]) == "child")
        return RunChild({argv[2], argv[3], argv[4], argv[5], argv[6], argv[7]});
    int rounds = 3;
    // atoi gives 0 for text that is no number, which the lower bound turns into one round.
    if (argc == 3 && std::string(argv[1]) == "--rounds") rounds = std::max(1, std::atoi(argv[2]));
    std::error_code ec;
    // The link gives a full path that can be spawned, while argv[0] may be a bare name found
    // through PATH.
    const std::string self = fs::read_symlink("/proc/self/exe", ec).string();
    Bench bench(self, FIRST_FRAME_SDL_EXE, BRIGHTKEEP_EXE, BRIGHTKEEP_DATA);
    bench.Frames(rounds);
    // A start-up run yields a single sample where a frame run yields several, so there are four
    // times as many: 12 rounds by default.
    bench.Startup(rounds * 4);
    bench.Memory();
    bench.Autoplay(rounds);
    return bench.Print();
}
