#pragma once
#include "game/core/ISceneFactory.h"

class SceneFactory : public Tarn::ISceneFactory {
public:
    // PLAY gives a PlayScene and START a StartScene; any other id is an error.
    std::unique_ptr<Tarn::BaseScene> Create(Tarn::EnumSceneID id) override;
};
