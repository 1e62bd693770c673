#pragma once
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "game/core/Singleton.h"

namespace Tarn {

enum class EnumSceneID : int { START = 0, PLAY = 1 };

const char* SceneName(EnumSceneID id);

// A logical mode of the one engine scene.
class BaseScene {
public:
    virtual ~BaseScene() = default;
    virtual EnumSceneID SceneType() const = 0;
    virtual void Init() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

class ISceneFactory {
public:
    virtual ~ISceneFactory() = default;
    virtual std::unique_ptr<BaseScene> Create(EnumSceneID id) = 0;
};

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
