#pragma once

namespace eng {

// What a run shows and plays, set by the application before the game starts. A run that
// draws nothing keeps sprites' sizes but makes their pixels only if something does draw them;
// a run that plays nothing keeps clips' lengths but makes no samples. A scene service; a scene
// without one makes both, as tests expect.
struct Outputs {
    bool pixels = true;
    bool sound = true;
};

}  // namespace eng
