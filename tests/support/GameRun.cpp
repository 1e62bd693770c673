#include "tests/support/GameRun.h"

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>

GameRun RunGame(const std::string& args) {
    const std::string command = std::string(std::getenv("BRIGHTKEEP_BIN")) + " " + args + " 2>/dev/null";
    GameRun run;
    FILE* out = popen(command.c_str(), "r");
    if (!out) return run;
    char line[65536];
    while (fgets(line, sizeof line, out)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.dumps.push_back(j);
    }
    const int status = pclose(out);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
