#pragma once
#include "game/core/BaseScene.h"

// Menus, with the player's character standing idle.
class StartScene : public Tarn::BaseScene {
public:
    Tarn::EnumSceneID SceneType() const override { return Tarn::EnumSceneID::START; }
    void Init() override {}
    void Enter() override;
    void Exit() override {}
};
