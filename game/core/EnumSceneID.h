/*
 * Names the game's two scenes and declares their conversion to text.
 */
#pragma once

namespace Tarn {

enum class EnumSceneID : int { START = 0, PLAY = 1 };

const char* SceneName(EnumSceneID id);

}  // namespace Tarn
