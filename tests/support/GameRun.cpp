/*
 * Runs the game through a shell pipe and gathers the JSON it prints; a script run first builds its
 * arguments, partly from the script itself, then takes the same path.
 */
#include "tests/support/GameRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include <sys/wait.h>

GameRun RunGame(const std::string& args) {
    // The variable must be set, since a null pointer cannot make a std::string.
    const std::string command = std::string(std::getenv("BRIGHTKEEP_BIN")) + " " + args + " 2>/dev/null";
    GameRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char line[65536];
    while (fgets(line, sizeof line, out)) {
        // With exceptions off, a line that is not JSON comes back discarded and is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.dumps.push_back(j);
    }
    const int status = pclose(out);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

namespace {

std::string RunOptions(const std::string& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    const std::string mark = "# run: ";
    // "# run: --a 1" gives "--a 1"; another first line, or an unreadable script, gives no options.
    return first.rfind(mark, 0) == 0 ? first.substr(mark.size()) : "";
}

}  // namespace

GameRun RunScript(const std::string& script, const std::filesystem::path& save) {
    return RunGame("--headless --seed 7 --save " + save.string() + " " + RunOptions(script) + " --script " + script);
}
