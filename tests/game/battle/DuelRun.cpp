#include "DuelRun.h"

#include <cstdio>
#include <cstdlib>

#include <sys/wait.h>

#include "tests/support/TempFolder.h"

DuelRun RunDuel(const std::string& args, double seconds) {
    TempFolder folder("bk-duel");
    const std::string command = std::string(std::getenv("BRIGHTKEEP_BIN")) + " --headless --seed 7 --seconds " +
                                std::to_string(seconds) + " --dump --save " + (folder.Path() / "save.db").string() +
                                " --scene duel " + args + " 2>/dev/null";
    DuelRun run;
    FILE* out = popen(command.c_str(), "r");
    char line[65536];
    while (out && fgets(line, sizeof line, out)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded()) run.dump = j;
    }
    run.code = out ? WEXITSTATUS(pclose(out)) : -1;
    return run;
}
