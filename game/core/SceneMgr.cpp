/*
 * Leaves the current scene and enters the wanted one, which is made through the factory if the map
 * lacks it.
 */
#include "game/core/SceneMgr.h"

#include <stdexcept>

namespace Tarn {

void SceneMgr::Init(std::unique_ptr<ISceneFactory> factory) { _sceneFactory = std::move(factory); }

void SceneMgr::SwitchToScene(EnumSceneID id) {
    if (_currentScene) _currentScene->Exit();
    // Switching to the current scene still runs Exit and Enter, and makes it the last scene too.
    _lastScent = _currentScene;
    auto it = _scenesDic.find(id);
    if (it == _scenesDic.end()) {
        if (!_sceneFactory) throw std::logic_error("SceneMgr used before Init");
        std::unique_ptr<BaseScene> made = _sceneFactory->Create(id);
        // Init runs before the scene is stored: if it throws, the next switch makes the scene
        // afresh.
        made->Init();
        it = _scenesDic.emplace(id, std::move(made)).first;
    }
    _currentScene = it->second.get();
    _currentScene->Enter();
}

}  // namespace Tarn
