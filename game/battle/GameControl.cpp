/*
 * Runs a round from setup to win, loss or exit. Init readies the managers and the hidden boss
 * objects; StartGame then opens the round and starts EnemyManager's wave sequence, directly or
 * after the guide animation. The waves report back through DelayEnterBoss, ShowBossBox and
 * Success. IsStart is the shared gate: Success and Fail do nothing once it is false, so a round
 * ends only once. Routines run on this component, which lets StartGame, Fail and ExitGame stop the
 * waves and a pending boss entrance together.
 */
#include "game/battle/GameControl.h"

#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/assets/Settings.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/EffectManager.h"
#include "game/core/ArchiveManager.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerRules.h"
#include "game/core/GameEnv.h"
#include "game/core/SceneMgr.h"
#include "game/equipment/EquipmentResManager.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/rewards/BattleStatistics.h"
#include "game/rewards/BoxBossControl.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/StatsManager.h"

ENG_COMPONENT(GameControl)

void GameControl::Describe(eng::Fields<GameControl>& f) {
    f.Field("PlayerParentTrans", &GameControl::PlayerParentTrans).Field("EnemyParentTrans", &GameControl::EnemyParentTrans);
}

// Instance is set first because EnemyManager reaches the controller through it. The player and the
// weapons share one parent; the enemies have their own.
void GameControl::Init() {
    Instance.Set(this);
    EquipmentResManager::Instance().Init();
    PlayerMgr::Instance().Init(PlayerParentTrans.Get());
    WeaponManager::Instance().Init(PlayerParentTrans.Get());
    EffectManager::Instance().Init();
    EnemyManager::Instance().Init(EnemyParentTrans.Get());
    CreateBoxBoss();
    CreateBossDeadEffect();
}

// A battle object under the controller, hidden until its moment; none when its template is missing.
eng::Object* GameControl::CreateBattleObject(const char* name, const char* withoutIt) {
    const eng::Template* tmpl = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
    // A missing template does not stop the battle: the caller's pointer stays empty and is tested
    // where it is used. withoutIt tells the log what the player will notice.
    if (!tmpl) {
        spdlog::error("template {} is missing: {}", name, withoutIt);
        return nullptr;
    }
    eng::Object* obj = GetScene().Instantiate(*tmpl, GetObject());
    obj->SetActive(false);
    return obj;
}

void GameControl::CreateBoxBoss() {
    if (eng::Object* box = CreateBattleObject("BoxBoss", "a fallen boss wins the level at once"))
        _boxBossContrl = box->GetComponent<BoxBossControl>();
}

void GameControl::HideBoxBoss() {
    if (_boxBossContrl) _boxBossContrl->GetObject()->SetActive(false);
}

void GameControl::CreateBossDeadEffect() {
    eng::Object* effect = CreateBattleObject("BossDeadEffect", "a boss falls without its fountains");
    if (!effect) return;
    _bossDeadEffectObj = effect;
    // The template stands at the edges of the narrowest screen; wider ones push them out.
    const float offset = AdjustScreenControl::Instance() ? AdjustScreenControl::Instance()->OffsetWidthHalf() : 0;
    const auto& sides = effect->Children();
    // The first child moves left and the second right: with an offset of 60, sides at -500 and 500
    // go to -560 and 560. Further children keep their place.
    for (size_t i = 0; i < sides.size() && i < 2; ++i) {
        eng::Vec3 pos = sides[i]->LocalPosition();
        pos.x += i == 0 ? -offset : offset;
        sides[i]->SetLocalPosition(pos);
    }
}

void GameControl::ShowBossDeadEffect() { Invoke(&GameControl::DoShowBossDeadEffect, 0.1f); }

void GameControl::DoShowBossDeadEffect() {
    if (!_bossDeadEffectObj) return;
    _bossDeadEffectObj->SetActive(true);
    // Shown again for a later boss: the bursts start over.
    for (auto* particles : _bossDeadEffectObj->GetComponentsInChildren<eng::ParticleSystem>()) particles->Play();
}

// Both conditions count: the guide belongs to level 1 and ends for good once EnemyManager::Dead
// has stored a kill made under it.
bool GameControl::IsShowGuideAttack() const {
    return GameEnv::GetInt("GuideAttack", 0) == 0 && DataManager::Instance().Level() == 1;
}

// isReset means a fresh start; false is a revive that keeps the deaths counted so far. IsStart
// must be true before the waves run, because they stop as soon as they find it false.
void GameControl::StartGame(bool isReset) {
    IsStart = true;
    IsSuccess = false;
    // A wave sequence left from the previous round would otherwise go on creating enemies beside
    // the new one.
    StopAllRoutines();
    WeaponManager::Instance().Reset();
    HideBoxBoss();
    BattleStatistics::Instance().Reset();
    if (isReset) StatsManager::Instance().LogEvent("GameRestart");
    if (PlayView::Instance) PlayView::Instance->ShowOrHidePauseBtn(true);
    // A revive continues the gold level it was bought in.
    if (isReset) SkipGoldLevelEnteredBefore();
    const bool isGuide = IsShowGuideAttack();  // after the gold-level skip, which may change the level
    ShowOrHideGuideObj(false);
    // Without a ShowAnim hook the waves start at once even when the guide is due; with one they
    // wait for GuideAnimShowEnd.
    if (isGuide && Guide.ShowAnim) {
        Guide.ShowAnim([this] { GuideAnimShowEnd(); });
        StatsManager::Instance().LogEventSocial("tutorial_attempt", {{"content", "HowToPlay"}});
    } else {
        StartRoutine(EnemyManager::Instance().StartGame(isReset));
    }
    if (BgControl::Instance) BgControl::Instance->ConfirmBg();
    StatsManager::Instance().LogEventSocial("level_attempt", {{"level", std::to_string(DataManager::Instance().Level())}});
    if (AudioManager::Instance) AudioManager::Instance->PlayOrPauseBgAudio(true);
    RoundStarted.Emit(isReset);
}

// Passes true because the guided round begins at the level's first enemy.
void GameControl::GuideAnimShowEnd() {
    if (Guide.ShowCircle) Guide.ShowCircle([this](bool isShow) { ShowOrHideGuideObj(isShow); });
    StartRoutine(EnemyManager::Instance().StartGame(true));
}

// Hiding also puts away the circle; showing leaves it alone, since the circle's own callback is
// what asks for it.
void GameControl::ShowOrHideGuideObj(bool isShow) {
    if (_guideObj) _guideObj->SetActive(isShow);
    if (!isShow && Guide.HideCircle) Guide.HideCircle();
}

// Despite the key's name, a stored 1 means the gold level was entered before, and the player is
// moved on. The first entry stores the 1 and stays. The key ends in the level number, so levels
// are remembered separately.
void GameControl::SkipGoldLevelEnteredBefore() {
    const int level = DataManager::Instance().Level();
    if (!DataManagerRules::IsGoldLevel(level)) return;
    const std::string key = "IsFirstEnterGoldLevel" + std::to_string(level);
    if (GameEnv::GetInt(key.c_str(), 0) == 1) {
        DataManager::Instance().ChangeLevel();
        if (StartView::Instance) StartView::Instance->RefreshLevel();
    } else {
        GameEnv::SetInt(key.c_str(), 1);
    }
}

// The guard keeps a second call from advancing the level twice. RoundWon goes out before
// ChangeLevel, so its listeners still see the level just won, while the success screen sees the
// new one.
void GameControl::Success() {
    if (!IsStart) return;
    IsStart = false;
    IsSuccess = true;
    RoundWon.Emit();
    DataManager::Instance().ChangeLevel();
    if (PlayView::Instance) PlayView::Instance->ShowSuccess();
    ReportLifetimeScores();
    LogWeaponUse();
}

// IsStart stays true while the box is shown, so a later Success still passes its guard. Without a
// box the level is won here.
void GameControl::ShowBossBox(eng::Vec3 pos, bool isBetter) {
    IsSuccess = true;
    if (!_boxBossContrl) {
        Success();
        return;
    }
    _boxBossContrl->Show(pos, isBetter);
}

// IsStart goes false before the enemies react, so a death reported from then on is ignored by
// EnemyManager::Dead. The level is unchanged, and level 7 is logged as GameFailLevel007.
void GameControl::Fail() {
    if (!IsStart) return;
    IsStart = false;
    StopAllRoutines();
    EnemyManager::Instance().GameFailAction();
    RoundLost.Emit();
    if (PlayView::Instance) PlayView::Instance->ShowOrHidePauseBtn(false);
    ReportLifetimeScores();
    StatsManager::Instance().LogEvent(fmt::format("GameFailLevel{:03d}", DataManager::Instance().Level()));
    LogWeaponUse();
    // The defeat plays at 0.7 speed until RestoreTimeScale ends it and decides about the failure
    // screen.
    GetScene().GetClock().SetTimeScale(0.7f);
    Invoke(&GameControl::RestoreTimeScale, 1);
    if (AudioManager::Instance) AudioManager::Instance->SwitchBgAudioToZero();
}

// Normal speed returns before the hook is asked, so it holds on both paths. A GameFail hook that
// returns true takes over and the failure screen is not shown.
void GameControl::RestoreTimeScale() {
    GetScene().GetClock().SetTimeScale(1);
    if (Guide.GameFail && Guide.GameFail()) return;
    if (PlayView::Instance) PlayView::Instance->ShowFail();
}

// The routines stop before the managers are reset; otherwise the waves could put new enemies on
// the cleared field. The scene changes 0.6 seconds later.
void GameControl::ExitGame() {
    IsStart = false;
    IsSuccess = false;
    StopAllRoutines();
    EnemyManager::Instance().Reset();
    WeaponManager::Instance().Reset();
    HideBoxBoss();
    Invoke(&GameControl::DoExitGame, 0.6f);
    ShowOrHideGuideObj(false);
    if (AudioManager::Instance) AudioManager::Instance->PlayOrPauseBgAudio(false);
}

void GameControl::DoExitGame() { Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::START); }

// The action is kept in a member because EnterBossLater holds only a reference to it across its
// wait. A second request within that second replaces the action; the first timer runs it and the
// second finds nothing.
void GameControl::DelayEnterBoss(std::function<void()> action) {
    _enterBossCallBack = std::move(action);
    if (BgControl::Instance) BgControl::Instance->ShowCover();
    StartRoutine(EnterBossLater(1, _enterBossCallBack));
}

// Has its own slot, so it cannot overwrite a waiting common boss. It waits two seconds and shows
// no cover.
void GameControl::DelayEnterSuperBoss(std::function<void()> action) {
    _enterSuperBossCallBack = std::move(action);
    StartRoutine(EnterBossLater(2, _enterSuperBossCallBack));
}

// The reference lives in the coroutine across the wait, so it must name something that outlives
// it, such as a member; a temporary would be gone.
eng::Routine GameControl::EnterBossLater(float seconds, std::function<void()>& action) {
    co_await eng::WaitSeconds(seconds);
    // Cleared before the call: the entrance may ask for the next boss.
    auto run = std::move(action);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly.
    action = nullptr;
    if (run) run();
}

// Called on a win and on a loss, but not on ExitGame. Board ids come from the settings.
void GameControl::ReportLifetimeScores() {
    if (!LeaderboardManager::Instance) return;
    const auto& settings = GetScene().Get<eng::Settings>();
    LeaderboardManager::Instance->ReportScore(settings.String("analytics/leaderboards/enemies_defeated"),
                                              DataManager::Instance().EnemyCountDefeat());
    LeaderboardManager::Instance->ReportScore(settings.String("analytics/leaderboards/head_shots"),
                                              DataManager::Instance().EnemyCountHeatshot());
}

// The id is padded to two digits, so weapon 3 is logged as WeaponUse03.
void GameControl::LogWeaponUse() {
    StatsManager::Instance().LogEvent(fmt::format("WeaponUse{:02d}", DataManager::Instance().WeaponId()));
}
