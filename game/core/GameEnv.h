#pragma once
// The engine services that plain managers (which have no object in the scene) use, all
// taken from the scene the game runs in.
#include <string>

#include "engine/scene/Random.h"

namespace eng {
class KeyValueStore;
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

}  // namespace GameEnv
