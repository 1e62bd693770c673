/*
 * Runs the screens around a round: pause, the success banner, the settlement panel after a death,
 * and the way back to the start screen. A win goes from ShowSuccess through the banner's growth to
 * SuccessShown, which brings up the buttons. A death goes from ShowFail to a countdown that Update
 * advances, and ends in a rewarded continue or a restart. Each way into another round makes a new
 * player first and then calls StartGame, with false only for the continue. Pausing works through
 * the scene clock's time scale, so whoever closes the pause view must also set it back to 1.
 */
#include "game/screens/PlayView.h"

#include <cmath>
#include <string>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/screens/StartView.h"
#include "game/services/RewardedVideo.h"
#include "game/services/StatsManager.h"

ENG_COMPONENT(PlayView)

namespace {
void PlayClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::Click);
}
// References left unset in the scene are skipped here, so callers need no check of their own.
void SetShown(const eng::Ref<eng::Object>& obj, bool isShow) {
    if (obj) obj->SetActive(isShow);
}
// Reads the object's own switch, not its parents'; an unset reference counts as hidden.
bool IsShown(const eng::Ref<eng::Object>& obj) { return obj && obj->ActiveSelf(); }
}  // namespace

void PlayView::Describe(eng::Fields<PlayView>& f) {
    f.Field("SuccessImg", &PlayView::SuccessImg);
    f.Field("SuccessBtnObj", &PlayView::SuccessBtnObj);
    f.Field("SuccessEquipTagNewObj", &PlayView::SuccessEquipTagNewObj);
    f.Field("SuccessEquipTagLevelUpObj", &PlayView::SuccessEquipTagLevelUpObj);
    f.Field("SuccessEquipBtnObj", &PlayView::SuccessEquipBtnObj);
    f.Field("SettlementViewObj", &PlayView::SettlementViewObj);
    f.Field("ProgressTrans", &PlayView::ProgressTrans);
    f.Field("ProgressTxt", &PlayView::ProgressTxt);
    f.Field("ContinueBtnObj", &PlayView::ContinueBtnObj);
    f.Field("ContinueCircleImg", &PlayView::ContinueCircleImg);
    f.Field("ContinueCountDownTxt", &PlayView::ContinueCountDownTxt);
    f.Field("ContinueBtnMaskObj", &PlayView::ContinueBtnMaskObj);
    f.Field("RestartBtnObj", &PlayView::RestartBtnObj);
    f.Field("RestartBtnObj2", &PlayView::RestartBtnObj2);
    f.Field("RestartTipTxt", &PlayView::RestartTipTxt);
    f.Field("PauseViewObj", &PlayView::PauseViewObj);
    f.Field("ChildObj1", &PlayView::ChildObj1);
    f.Field("ChildObj2", &PlayView::ChildObj2);
    f.Field("GuideObj", &PlayView::GuideObj);
    f.Field("GuideObj2", &PlayView::GuideObj2);
    f.Message("ShowPauseView", &PlayView::ShowPauseView);
    f.Message("HidePauseView", &PlayView::HidePauseView);
    f.Message("ResetCurLevel", &PlayView::ResetCurLevel);
    f.Message("OnClickReturn", &PlayView::OnClickReturn);
    f.Message("OnClickNext", &PlayView::OnClickNext);
    f.Message("OnClickEquip", &PlayView::OnClickEquip);
    f.Message("ReEnterLevelContinue", &PlayView::ContinueRound);
    f.Message("ReEnterLevelRestart", &PlayView::RestartRound);
}

void PlayView::Awake() {
    Instance.Set(this);
    SetShown(GuideObj, false);
    SetShown(GuideObj2, false);
    // There is no equipment screen to open yet.
    SetShown(SuccessEquipBtnObj, false);
    GetObject()->SetActive(false);  // a scene shows it
}

// Clears what an earlier round may have left open. It uses the silent DoHidePauseView, so no click
// is heard, and the clock runs at normal speed again.
void PlayView::Show() {
    GetObject()->SetActive(true);
    HideSuccess();
    SetShown(SettlementViewObj, false);
    DoHidePauseView();
}

void PlayView::ShowOrHidePauseBtn(bool isShow) { SetShown(ChildObj1, isShow); }

// --- pause ----------------------------------------------------------------------------------

void PlayView::ShowPauseView() {
    PlayClick();
    SetShown(PauseViewObj, true);
    // Stays at 0 until DoHidePauseView runs; hiding the pause view by other means would leave the
    // clock stopped.
    GetScene().GetClock().SetTimeScale(0);
}

void PlayView::HidePauseView() {
    PlayClick();
    DoHidePauseView();
}

// The part without the click sound, for callers that play their own or want none.
void PlayView::DoHidePauseView() {
    SetShown(PauseViewObj, false);
    GetScene().GetClock().SetTimeScale(1);
}

// Starts the current level over from the pause view. The clock is released first, so the new round
// does not begin at time scale 0.
void PlayView::ResetCurLevel() {
    PlayClick();
    DoHidePauseView();
    RecreatePlayer();
    if (GameControl::Instance) GameControl::Instance->StartGame(true);
    HideSuccess();
    if (StartView::Instance) {
        StartView::Instance->RefreshLevel();
        StartView::Instance->LeaveBossStatus();
    }
    if (BgControl::Instance) BgControl::Instance->HideCover();
}

// --- success --------------------------------------------------------------------------------

void PlayView::ShowSuccess() {
    if (SuccessImg) {
        eng::Object* banner = SuccessImg->GetObject();
        banner->SetActive(true);
        banner->SetLocalScale({0, 0, 0});
        SuccessImg->SetColor(eng::Color::White());
        SetShown(SuccessBtnObj, false);
        // The buttons wait for the 0.5 s growth to end, so they cannot be pressed on a half-grown
        // banner. HideSuccess kills this tween, and SuccessShown then does not follow.
        eng::DoScale(banner, 1.0f, 0.5f).OnComplete([this] { SuccessShown(); });
    }
    ShowOrHidePauseBtn(false);
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::Success);
}

void PlayView::SuccessShown() {
    SetShown(SuccessBtnObj, true);
    RefreshEquipTags();
    // Level 2 was just won: point at the equipment button the first time it matters.
    if (DataManager::Instance().Level() == 3 && IsShown(SuccessEquipBtnObj)) {
        SetShown(GuideObj, true);
        SetShown(GuideObj2, true);
        StatsManager::Instance().LogEventSocial("tutorial_attempt", {{"content", "HowToChangeWeapon"}});
    }
}

// At most one tag shows: when a piece is new and another can level up, the new tag wins.
void PlayView::RefreshEquipTags() {
    const EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const bool isNew = equipment.IsShowNewTag();
    SetShown(SuccessEquipTagNewObj, isNew);
    SetShown(SuccessEquipTagLevelUpObj, !isNew && equipment.IsShowCanLevelUpTag());
}

// The level number is not changed here; RefreshLevel and StartGame work with the level as it
// already stands.
void PlayView::OnClickNext() {
    PlayClick();
    HideSuccess();
    if (StartView::Instance) StartView::Instance->RefreshLevel();
    spdlog::info("进入下一关");
    RecreatePlayer();
    if (GameControl::Instance) GameControl::Instance->StartGame(true);
    if (StartView::Instance) StartView::Instance->LeaveBossStatus();
}

void PlayView::OnClickEquip() {
    PlayClick();
    // Opens the equipment screen once it exists; its button stays hidden until then.
    SetShown(ChildObj2, false);
    // Both screens' children stay hidden until EquipmentViewHideEnd shows them again.
    if (StartView::Instance) StartView::Instance->ShowOrHideChildren2(false);
    PlayerMgr::Instance().ScalePlayer(false);
    if (DataManager::Instance().Level() == 3) {
        SetShown(GuideObj, false);
        SetShown(GuideObj2, false);
    }
}

// Undoes the ScalePlayer(false) of OnClickEquip as the equipment view begins to leave; the hidden
// children return only at its end.
void PlayView::EquipmentViewHideStart() { PlayerMgr::Instance().ScalePlayer(true); }

void PlayView::EquipmentViewHideEnd() {
    SetShown(ChildObj2, true);
    if (StartView::Instance) StartView::Instance->ShowOrHideChildren2(true);
}

// --- fail -----------------------------------------------------------------------------------

void PlayView::ShowFail() {
    // The ad network is asked only once a continue is offered: a run that never fails never
    // talks to it.
    RewardedVideo::Instance().Load();
    // Showing the panel is also what starts the countdown, since Update advances it only while
    // this object is active.
    SetShown(SettlementViewObj, true);
    if (ProgressTrans) {
        ProgressTrans->SetLocalScale({0, 0, 0});
        eng::DoScale(ProgressTrans.Get(), 1.0f, 0.3f);
    }
    // The cast drops the fraction: a progress of 0.999 shows 99%, and 100% needs a full 1.
    const int percent = static_cast<int>(EnemyManager::Instance().Progress() * 100);
    if (ProgressTxt) {
        ProgressTxt->SetText("0% COMPLETED");
        // The text is checked again inside the callback because it runs over the next 2 s, not
        // now.
        eng::DoNumber(*this, 0, percent, 2.0f,
                      [this](int n) { if (ProgressTxt) ProgressTxt->SetText(std::to_string(n) + "% COMPLETED"); });
    }
    // Only the continue is offered at first. One restart button follows after 2 s, the other when
    // the countdown runs out.
    SetShown(ContinueBtnObj, true);
    SetShown(RestartBtnObj, false);
    SetShown(RestartBtnObj2, false);
    if (ContinueCircleImg) ContinueCircleImg->SetFillAmount(1);
    _continueRestTime = _totalTime;
    // Stands only until the next Update writes the time left.
    if (ContinueCountDownTxt) ContinueCountDownTxt->SetText("9");
    if (RestartTipTxt)
        RestartTipTxt->SetText(EnemyManager::Instance().IsInSuperBoss() ? "TAP TO SKIP LEVEL" : "TAP TO RESTART");
}

void PlayView::Update() {
    // HideSuccess switches off the banner but not the buttons' own flag, so the buttons alone do
    // not prove that the success screen is up. Refreshing on each frame lets the tags follow
    // changes in the equipment.
    if (IsShown(SuccessBtnObj) && SuccessImg && SuccessImg->GetObject()->ActiveSelf()) RefreshEquipTags();
    if (IsShown(SettlementViewObj)) AdvanceContinueCountDown();
}

void PlayView::AdvanceContinueCountDown() {
    _continueRestTime -= GetScene().GetClock().DeltaTime();
    // The difference is the time since ShowFail. The rest keeps falling after the continue button
    // is gone, so this button still appears when the continue was pressed within the first 2 s.
    if (_totalTime - _continueRestTime > 2) SetShown(RestartBtnObj, true);
    if (IsShown(ContinueBtnObj)) {
        if (_continueRestTime >= 0) {
            if (ContinueCircleImg) ContinueCircleImg->SetFillAmount(_continueRestTime / _totalTime);
            // Rounded up, so 3.2 s left shows 4 and 0.3 s shows 1.
            if (ContinueCountDownTxt)
                ContinueCountDownTxt->SetText(std::to_string(static_cast<int>(std::ceil(_continueRestTime))));
        } else {
            // Hiding the button also ends this branch: later frames skip it, and the offer does
            // not come back until the next ShowFail.
            SetShown(ContinueBtnObj, false);
            SetShown(RestartBtnObj2, true);
        }
    }
    // Asked on each frame, so the mask lifts as soon as the video has loaded, and lies on the
    // button while there is none to show.
    SetShown(ContinueBtnMaskObj, !RewardedVideo::Exists() || !RewardedVideo::Instance().IsLoaded());
}

void PlayView::ContinueRound() { ReEnterLevel(true); }
void PlayView::RestartRound() { ReEnterLevel(false); }

void PlayView::ReEnterLevel(bool isContinue) {
    // A continue does not start the round here. The settlement panel stays open until the video
    // answers through ContinueCallBack, and the hidden button prevents a second press meanwhile.
    if (isContinue) {
        SetShown(ContinueBtnObj, false);
        if (RewardedVideo::Exists()) RewardedVideo::Instance().Show([this](bool isAward) { ContinueCallBack(isAward); });
        return;
    }
    SetShown(SettlementViewObj, false);
    // A death to the super boss skips the level rather than fight it again.
    if (EnemyManager::Instance().IsInSuperBoss()) {
        // Comes before RefreshLevel and StartGame, so that whatever they read of the level is
        // already the new one.
        DataManager::Instance().ChangeLevel();
        if (StartView::Instance) StartView::Instance->RefreshLevel();
    }
    RecreatePlayer();
    if (GameControl::Instance) GameControl::Instance->StartGame(true);
    if (StartView::Instance) {
        StartView::Instance->RefreshLevelProgress(0);
        StartView::Instance->LeaveBossStatus();
    }
    if (BgControl::Instance) BgControl::Instance->HideCover();
}

// Takes the video's answer. Only an award closes the panel and resumes the round; without one the
// player is left with the restart.
void PlayView::ContinueCallBack(bool isAward) {
    // The panel may have been left while the video played.
    if (!IsShown(SettlementViewObj)) return;
    if (!isAward) {
        SetShown(ContinueBtnObj, false);  // the restart buttons stay
        return;
    }
    SetShown(SettlementViewObj, false);
    RecreatePlayer();
    // The cover belongs to the player just made, so it has to come after RecreatePlayer.
    if (PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get()) player->CreateProtectiveCover();
    // False sets the continue apart from the restarts, which pass true.
    if (GameControl::Instance) GameControl::Instance->StartGame(false);
    StatsManager::Instance().LogEvent("AdsShowRewardedContinueTotal");
    // The level is padded to three digits: level 7 logs AdsShowRewardedContinue007.
    StatsManager::Instance().LogEvent(fmt::format("AdsShowRewardedContinue{:03d}", DataManager::Instance().Level()));
}

// --- leaving --------------------------------------------------------------------------------

void PlayView::OnClickReturn() {
    // ExitGame hides this whole view, so the pause button that ShowSuccess took away is switched
    // back on unseen.
    ExitGame();
    ShowOrHidePauseBtn(true);  // for the next round
}

void PlayView::ExitGame() {
    PlayClick();
    RecreatePlayer();
    if (GameControl::Instance) GameControl::Instance->ExitGame();
    if (StartView::Instance) {
        StartView::Instance->EnterOrExitGame(false);
        StartView::Instance->RefreshLevel();
        StartView::Instance->LeaveBossStatus();
    }
    HideSuccess();
    // Leaving from the pause view has to release the clock too, or the start screen would be left
    // with it stopped.
    DoHidePauseView();
    GetObject()->SetActive(false);
    if (BgControl::Instance) BgControl::Instance->HideCover();
}

// Stops the banner growing, so that its end does not show the buttons of a round gone by.
void PlayView::HideSuccess() {
    if (!SuccessImg) return;
    // A growth left running would call SuccessShown up to 0.5 s later, in the next round.
    GetScene().Get<eng::TweenManager>().KillTweensOf(SuccessImg->GetObject());
    SuccessImg->GetObject()->SetActive(false);
}

// Called ahead of GameControl on each path here, so a round starts or ends with a new player
// already in place.
void PlayView::RecreatePlayer() { PlayerMgr::Instance().CreatePlayer(-1); }
