#pragma once
#include "game/core/SceneMgr.h"

class SceneFactory : public Tarn::ISceneFactory {
public:
    // PLAY gives a PlayScene and START a StartScene; any other id is an error.
    std::unique_ptr<Tarn::BaseScene> Create(Tarn::EnumSceneID id) override;
};

// Menus, with the player's character standing idle.
class StartScene : public Tarn::BaseScene {
public:
    Tarn::EnumSceneID SceneType() const override { return Tarn::EnumSceneID::START; }
    void Init() override {}
    void Enter() override;
    void Exit() override {}
};

// A battle round.
class PlayScene : public Tarn::BaseScene {
public:
    Tarn::EnumSceneID SceneType() const override { return Tarn::EnumSceneID::PLAY; }
    void Init() override {}
    void Enter() override;
    void Exit() override {}
};
