/*
 * Turns a loaded game into a running round whose enemy deaths land in the test's own vector.
 */
#include "RoundStart.h"

#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"

void StartRound(std::vector<RecordedDeath>& deaths) {
    GameControl::Instance->IsStart = true;
    EnemyManager::Instance().EnemyDead.Connect(
        [&deaths](RoleBase* role, bool isPlayer) { deaths.push_back({role, isPlayer}); });
}

PlayerControl* StartRoundWithPlayer(std::vector<RecordedDeath>& deaths) {
    // This already connects the recorder; calling StartRound as well would record each death
    // twice.
    StartRound(deaths);
    PlayerMgr& players = PlayerMgr::Instance();
    players.EnterOrExitGame(true);
    players.CreatePlayer(-1);
    return players.PlayerContrl.Get();
}
