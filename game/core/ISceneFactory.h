/*
 * Lets SceneMgr obtain scenes by id without knowing their classes; the caller owns the result.
 */
#pragma once
#include <memory>

#include "game/core/BaseScene.h"

namespace Tarn {

class ISceneFactory {
public:
    virtual ~ISceneFactory() = default;
    virtual std::unique_ptr<BaseScene> Create(EnumSceneID id) = 0;
};

}  // namespace Tarn
