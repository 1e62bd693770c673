#pragma once
#include "engine/audio/AudioClip.h"

namespace eng {

// The battle music: a light, heroic march in C major, sixteen bars at 120 beats a minute
// (32 s), made from notes. The end folds onto the start, so it loops without a seam. Make
// spreads the work over a few threads; the samples are the same however many there are.
class MusicSynth {
public:
    static constexpr const char* kName = "BgMusic";
    static AudioClip Make();
    // How many samples Make gives: one turn of the loop.
    static int Frames();
};

}  // namespace eng
