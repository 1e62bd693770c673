#pragma once
#include <map>
#include <memory>

#include "game/core/BaseScene.h"
#include "game/core/ISceneFactory.h"
#include "game/core/Singleton.h"

namespace Tarn {

// Switches the logical scenes; each is made once, on first use, and reused.
class SceneMgr : public Singleton<SceneMgr> {
public:
    void Init(std::unique_ptr<ISceneFactory> factory);
    void SwitchToScene(EnumSceneID id);

    BaseScene* CurrentScene() const { return _currentScene; }
    BaseScene* LastScene() const { return _lastScent; }
    bool IsCurrent(EnumSceneID id) const { return _currentScene && _currentScene->SceneType() == id; }

private:
    std::map<EnumSceneID, std::unique_ptr<BaseScene>> _scenesDic;
    BaseScene* _currentScene = nullptr;
    BaseScene* _lastScent = nullptr;
    std::unique_ptr<ISceneFactory> _sceneFactory;
};

}  // namespace Tarn
