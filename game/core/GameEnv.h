#pragma once
// The engine services that plain managers (which have no object in the scene) use, all
// taken from the scene the game runs in.
#include <string>

#include "engine/scene/Random.h"
#include "engine/store/KeyValueStore.h"

namespace eng {
class Scene;
}  // namespace eng

namespace GameEnv {

eng::Scene& CurrentScene();
eng::KeyValueStore& SaveStore();
// Draws that change what happens; effects and sounds take the scene's presentation stream.
eng::Random& GameplayRandom();

// Saved values, written at once.
int GetInt(const char* key, int fallback);
int GetInt(const std::string& key, int fallback);
void SetInt(const std::string& key, int value);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
// Copies a saved value that cannot be read to "<key>.damaged" before it is rebuilt, and
// logs `what` with the copy's key.
void KeepDamaged(const std::string& key, const std::string& what);
// Held around a payout (a reward, a purchase): its writes reach the disk before they
// return, so a power cut cannot take what the player was given.
eng::KeyValueStore::Durable Payout();

}  // namespace GameEnv
