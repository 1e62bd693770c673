#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

// The sound effects of the game, made from oscillators and noise. Kinds are listed in the
// game's order (enemy hit dead first, click last); each has a few variants so that repeated
// hits do not sound like one recording.
class EffectSynth {
public:
    struct Kind {
        std::string name;  // "WeaponHitBody"; clips are "WeaponHitBody_1" ...
        int variants;
    };

    static const std::vector<Kind>& Kinds();
    // `variant` counts from 0; the clip is named after the kind and variant + 1.
    static AudioClip Make(int kind, int variant);
    // How many samples Make gives for a clip of this kind.
    static int Frames(int kind);
};

}  // namespace eng
