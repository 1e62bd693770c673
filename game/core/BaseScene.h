#pragma once
#include "game/core/EnumSceneID.h"

namespace Tarn {

// A logical mode of the one engine scene.
class BaseScene {
public:
    virtual ~BaseScene() = default;
    virtual EnumSceneID SceneType() const = 0;
    virtual void Init() = 0;
    virtual void Enter() = 0;
    virtual void Exit() = 0;
};

}  // namespace Tarn
