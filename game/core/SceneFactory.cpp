#include "game/core/SceneFactory.h"

#include <stdexcept>

#include "game/battle/GameControl.h"
#include "game/screens/StartView.h"

std::unique_ptr<Tarn::BaseScene> SceneFactory::Create(Tarn::EnumSceneID id) {
    switch (id) {
        case Tarn::EnumSceneID::PLAY: return std::make_unique<PlayScene>();
        case Tarn::EnumSceneID::START: return std::make_unique<StartScene>();
    }
    throw std::invalid_argument(std::to_string(static_cast<int>(id)) + "不存在的场景");
}

void StartScene::Enter() {
    if (!StartView::Instance) return;
    StartView::Instance->Show();
    StartView::Instance->InOrLeavingGame(false);
}

void PlayScene::Enter() {
    if (StartView::Instance) {
        StartView::Instance->Show();
        StartView::Instance->InOrLeavingGame(true);
    }
    if (GameControl::Instance) GameControl::Instance->StartGame(true);
}
