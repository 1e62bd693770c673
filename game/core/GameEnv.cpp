/*
 * Gives managers without a scene object their store, random stream and scene. Each call looks up
 * the current scene again and caches nothing, so a change of scene is followed at once, and a call
 * made with no scene throws std::logic_error.
 */
#include "game/core/GameEnv.h"

#include <spdlog/spdlog.h>

#include <stdexcept>

#include "engine/scene/Scene.h"
#include "engine/store/SaveStore.h"

namespace GameEnv {

eng::Scene& CurrentScene() {
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) throw std::logic_error("the game needs a scene before its managers start");
    return *scene;
}

eng::KeyValueStore& SaveStore() { return eng::SaveStore(CurrentScene()); }

eng::Random& GameplayRandom() { return CurrentScene().GameplayRandom(); }

int GetInt(const char* key, int fallback) { return SaveStore().GetInt(key, fallback); }
int GetInt(const std::string& key, int fallback) { return SaveStore().GetInt(key, fallback); }
void SetInt(const std::string& key, int value) { SaveStore().SetInt(key, value); }
std::string GetString(const std::string& key, const std::string& fallback) {
    return SaveStore().GetString(key, fallback);
}
void SetString(const std::string& key, const std::string& value) { SaveStore().SetString(key, value); }
bool HasKey(const std::string& key) { return SaveStore().Has(key); }

void KeepDamaged(const std::string& key, const std::string& what) {
    // The copy has to be made before the caller writes a rebuilt value under the same key, or it
    // would hold the new value. An empty result means that no copy was made.
    const std::string copy = SaveStore().KeepDamaged(key);
    if (copy.empty())
        spdlog::error("saved \"{}\" {}; no copy of it could be kept", key, what);
    else
        spdlog::error("saved \"{}\" {}; the saved value is kept as \"{}\"", key, what, copy);
}

// Keep the result in a named variable for the whole payout: an unnamed one is destroyed at the end
// of its own statement, before the writes it should cover.
eng::KeyValueStore::Durable Payout() { return SaveStore().DurableCommits(); }

}  // namespace GameEnv
