/*
 * Enter does the work; SceneMgr keeps the object, so it holds no state between rounds.
 */
#pragma once
#include "game/core/BaseScene.h"

// A battle round.
class PlayScene : public Tarn::BaseScene {
public:
    Tarn::EnumSceneID SceneType() const override { return Tarn::EnumSceneID::PLAY; }
    void Init() override {}
    void Enter() override;
    void Exit() override {}
};
