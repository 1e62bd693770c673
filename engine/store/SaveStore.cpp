/*
 * Looks up the store among the scene's services by its type.
 */
#include "engine/store/SaveStore.h"

#include "engine/scene/Scene.h"

namespace eng {

KeyValueStore& SaveStore(Scene& scene) { return scene.Get<KeyValueStore>(); }

}  // namespace eng
