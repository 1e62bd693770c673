/*
 * Plays a fixed sequence of reward screens, timed from the first update in which the game is
 * loaded. _step moves from 0 to 2, so each part runs once.
 */
#include "game/rewards/RewardGround.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "game/core/GameManager.h"
#include "game/core/UIManager.h"
#include "game/rewards/BoxRewardControl.h"
#include "game/rewards/GetEffectManager.h"
#include "game/screens/StartView.h"

ENG_COMPONENT(RewardGround)

void RewardGround::Update() {
    if (!GameManager::Instance || !GameManager::Instance->IsLoaded()) return;
    const double now = Time().Time();
    // A negative time means loading has not been seen to finish yet.
    if (_loadedAt < 0) _loadedAt = now;
    if (_step == 0 && now - _loadedAt >= 0.5) {
        GetEffectManager::Instance().ShowView(3, 11, 4, 5);
        GetEffectManager::Instance().ShowGoldGetEffect({0, -200, 0}, 2);
        // The view shown at 0.5 s hides itself 1.5 s later, at 2.0, before the box opens at 2.5.
        _step = 1;
    } else if (_step == 1 && now - _loadedAt >= 2.5 && BoxRewardControl::Instance) {
        // The panel stands in the world, under the canvas: the menu would cover it.
        if (UIManager::Instance && UIManager::Instance->GetStartView()) UIManager::Instance->GetStartView()->GetObject()->SetActive(false);
        BoxRewardControl::Instance->Show({7, 11, 3, 12, 5}, false, true);
        _step = 2;
    }
}
