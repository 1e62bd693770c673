#pragma once
#include <string>

// One measured run of the real game loop in this process, its figures written to `out` as
// "name value" lines. `what`: headless, offscreen, draw (engine against bare replay) or
// startup; `scene`: start (the start screen), battle (four enemies on the practice ground fighting
// the player, who throws), crowd (the same with eight) or duel (the practice ground with six idle
// enemies).
struct ChildRun {
    std::string what, scene, dataDir, saveFile, size, out;
};

int RunChild(const ChildRun& run);
