#pragma once
#include "engine/store/KeyValueStore.h"

namespace eng {

class Scene;

// The scene's save store, a service. The application opens it once at start:
//   eng::SaveStore(scene).Open(eng::KeyValueStore::ResolvePath(saveOption));
// and the game's managers read and write through it.
KeyValueStore& SaveStore(Scene& scene);

}  // namespace eng
