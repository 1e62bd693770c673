/*
 * Turns one headless practice run into an exit code and its last dump.
 */
#include "DuelRun.h"

#include <cstdlib>


#include "tests/support/GameRun.h"
#include "tests/support/TempFolder.h"

DuelRun RunDuel(const std::string& args, double seconds) {
    TempFolder folder("bk-duel");
    GameRun game = RunGame("--headless --seed 7 --seconds " + std::to_string(seconds) + " --dump --save " +
                           (folder.Path() / "save.db").string() + " --scene duel " + args);
    DuelRun run;
    run.code = game.code;
    // Without any dump the json stays null, so check the code first.
    if (!game.dumps.empty()) run.dump = game.dumps.back();
    return run;
}
