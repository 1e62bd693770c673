/*
 * Turns a scene id into text, with UNKNOWN for a value outside the enum.
 */
#include "game/core/EnumSceneID.h"

namespace Tarn {

const char* SceneName(EnumSceneID id) {
    switch (id) {
        case EnumSceneID::START: return "START";
        case EnumSceneID::PLAY: return "PLAY";
    }
    return "UNKNOWN";
}

}  // namespace Tarn
