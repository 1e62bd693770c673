/*
 * Shows the start screen in its out-of-game state, if that screen exists.
 */
#include "game/core/StartScene.h"

#include "game/screens/StartView.h"

void StartScene::Enter() {
    if (!StartView::Instance) return;
    StartView::Instance->Show();
    StartView::Instance->InOrLeavingGame(false);
}
