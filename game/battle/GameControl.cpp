#include "game/battle/GameControl.h"

#include <fmt/format.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/core/DataManager.h"
#include "game/core/SceneMgr.h"
#include "game/equipment/EquipmentResManager.h"
#include "game/screens/PlayView.h"
#include "game/services/StatsManager.h"

ENG_COMPONENT(GameControl)

void GameControl::Describe(eng::Fields<GameControl>& f) {
    f.Field("PlayerParentTrans", &GameControl::PlayerParentTrans).Field("EnemyParentTrans", &GameControl::EnemyParentTrans);
}

void GameControl::Init() {
    Instance.Set(this);
    EquipmentResManager::Instance().Init();
    PlayerMgr::Instance().Init(PlayerParentTrans.Get());
    WeaponManager::Instance().Init(PlayerParentTrans.Get());
    EffectManager::Instance().Init();
    EnemyFactory::Instance().Init(EnemyParentTrans.Get());
}

void GameControl::StartGame(bool) {
    IsStart = true;
    IsSuccess = false;
    WeaponManager::Instance().Reset();
    if (PlayView::Instance) PlayView::Instance->ShowOrHidePauseBtn(true);
    if (BgControl::Instance) BgControl::Instance->ConfirmBg();
}

void GameControl::Fail() {
    if (!IsStart) return;
    IsStart = false;
    if (PlayView::Instance) PlayView::Instance->ShowOrHidePauseBtn(false);
    StatsManager::Instance().LogEvent(fmt::format("GameFailLevel{:03d}", DataManager::Instance().Level()));
    GetScene().GetClock().SetTimeScale(0.7f);
    Invoke(&GameControl::RestoreTimeScale, 1);
    if (AudioManager::Instance) AudioManager::Instance->SwitchBgAudioToZero();
}

void GameControl::RestoreTimeScale() {
    GetScene().GetClock().SetTimeScale(1);
    if (PlayView::Instance) PlayView::Instance->ShowFail();
}

void GameControl::ExitGame() {
    IsStart = false;
    IsSuccess = false;
    WeaponManager::Instance().Reset();
    Invoke(&GameControl::DoExitGame, 0.6f);
}

void GameControl::DoExitGame() { Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::START); }
