#include "game/battle/GameControl.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/backdrop/BgControl.h"
#include "game/bosses/EffectManager.h"
#include "game/equipment/EquipmentResManager.h"

ENG_COMPONENT(GameControl)

void GameControl::Init() {
    Instance.Set(this);
    EquipmentResManager::Instance().Init();
    EffectManager::Instance().Init();
}

void GameControl::StartGame(bool) {
    if (BgControl::Instance) BgControl::Instance->ConfirmBg();
}
