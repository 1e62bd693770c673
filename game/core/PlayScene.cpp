/*
 * Enters a battle round by putting up both screens and then starting the game; a part whose
 * Instance is empty is skipped.
 */
#include "game/core/PlayScene.h"

#include "game/battle/GameControl.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"

void PlayScene::Enter() {
    if (StartView::Instance) {
        StartView::Instance->Show();
        StartView::Instance->InOrLeavingGame(true);
    }
    if (PlayView::Instance) PlayView::Instance->Show();
    if (GameControl::Instance) GameControl::Instance->StartGame(true);
}
