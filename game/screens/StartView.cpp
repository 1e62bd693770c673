/*
 * Moves the interface between menu and battle by tweening, hiding and relabelling scene objects.
 * StartGame folds the menu and switches scene after a delay, while EnterOrExitGame drops the
 * tweens of the last switch and lets EnterGame or ExitGame queue new ones through Keep. FirstFrame
 * must measure the progress bar and the title's resting height first, because later sizes and
 * moves are worked out from them. Gold changes arrive through the GoldChanged signal, and Update
 * counts them up on screen and also runs the streak banner's clock.
 */
#include "game/screens/StartView.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/bosses/PromptManager.h"
#include "game/core/DataManager.h"
#include "game/core/SceneMgr.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartViewHeadShot2.h"

ENG_COMPONENT(StartView)

void StartView::Describe(eng::Fields<StartView>& f) {
    f.Field("GoldTrans", &StartView::GoldTrans);
    f.Field("GoldTxt", &StartView::GoldTxt);
    f.Field("GoldAddTrans", &StartView::GoldAddTrans);
    f.Field("TopMiddleTrans", &StartView::TopMiddleTrans);
    f.Field("TitleTrans", &StartView::TitleTrans);
    f.Field("LevelTrans", &StartView::LevelTrans);
    f.Field("CurLevelTxt", &StartView::CurLevelTxt);
    f.Field("NextLevelTxt", &StartView::NextLevelTxt);
    f.Field("LevelProgressTrans", &StartView::LevelProgressTrans);
    f.Field("MaxScoreTxt", &StartView::MaxScoreTxt);
    f.Field("CurScoreTxt", &StartView::CurScoreTxt);
    f.Field("HeadShot2", &StartView::HeadShot2);
    f.Field("RightBottomTrans", &StartView::RightBottomTrans);
    f.Field("SkinBtnTrans", &StartView::SkinBtnTrans);
    f.Field("AdsBtnParentObj", &StartView::AdsBtnParentObj);
    f.Field("AdsBtnObj", &StartView::AdsBtnObj);
    f.Field("ChildObj1", &StartView::ChildObj1);
    f.Field("ChildObj2", &StartView::ChildObj2);
    f.Field("ChildObj3", &StartView::ChildObj3);
    f.Field("ChildObj4", &StartView::ChildObj4);
    f.Field("ChildObj5", &StartView::ChildObj5);
    f.Field("ChildObj6", &StartView::ChildObj6);
    f.Field("SetBtnobj", &StartView::SetBtnobj);
    f.Field("EquipmentBtnTagLevelUpObj", &StartView::EquipmentBtnTagLevelUpObj);
    f.Field("EquipmentBtnTagNewObj", &StartView::EquipmentBtnTagNewObj);
    f.Field("DailyGiftObj", &StartView::DailyGiftObj);
    f.Field("DailyTaskTrans", &StartView::DailyTaskTrans);
    f.Field("GDPRTipParentObj", &StartView::GDPRTipParentObj);
    f.Field("GDPRTipObj", &StartView::GDPRTipObj);
    f.Field("GDPRBtnObj", &StartView::GDPRBtnObj);
    f.Field("BossHpObj", &StartView::BossHpObj);
    f.Field("BossHpImg", &StartView::BossHpImg);
    f.Field("BossNameTxt", &StartView::BossNameTxt);
    f.Message("StartGame", &StartView::StartGame);
}

namespace {

void SetShown(const eng::Ref<eng::Object>& obj, bool on) {
    if (obj) obj->SetActive(on);
}

// Takes the label out of touch hit-testing, so it cannot catch a tap meant for something beneath
// it.
void IgnoreTouches(const eng::Ref<eng::Text>& text) {
    if (text) text->SetRaycastTarget(false);
}

}  // namespace

void StartView::Awake() {
    Instance.Set(this);
    DataManager::Instance().GoldChanged.Connect(this, &StartView::RefreshGold);
    // Stays hidden until the title's sequence in EnterGame has run to its end.
    SetShown(TopMiddleTrans, false);
    if (HeadShot2) {
        HeadShot2->Init();
        IgnoreTouches(HeadShot2->TipTxt);
    }
    GetObject()->SetActive(false);  // a scene shows it
}

void StartView::Start() { StartRoutine(FirstFrame()); }

eng::Routine StartView::FirstFrame() {
    SetGoldText(DataManager::Instance().Gold());
    // The bar's laid-out width stands for full progress. It has to be read before RefreshLevel,
    // which sets the width to 0; read afterwards, the full width would be 0 and the bar could
    // never grow.
    if (LevelProgressTrans) {
        _progressFullWidth = LevelProgressTrans->Size().x;
        _progressSize = {0, LevelProgressTrans->Size().y};
    }
    RefreshLevel();
    ShowMaxScore();
    if (CurScoreTxt) CurScoreTxt->SetText("");
    for (const auto* text : {&GoldTxt, &CurLevelTxt, &NextLevelTxt, &MaxScoreTxt, &CurScoreTxt}) IgnoreTouches(*text);
    co_await eng::NextFrame();
    // The title's place is read once the layout has put it there.
    if (TitleTrans) _defaultTitlePosY = TitleTrans->LocalPosition().y;
}

void StartView::Show() { GetObject()->SetActive(true); }
void StartView::Hide() { GetObject()->SetActive(false); }

double StartView::Now() { return GetScene().GetClock().Time(); }

void StartView::ShowMaxScore() {
    if (MaxScoreTxt) MaxScoreTxt->SetText("MAX SCORE:" + std::to_string(DataManager::Instance().MaxScore()));
}

void StartView::StartGame() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::Click);
    EnterOrExitGame(true);
    StartRoutine(EnterPlayLater());
}

// The wait outlasts the 0.5 s folding tweens, so the menu has finished folding when the scene
// changes.
eng::Routine StartView::EnterPlayLater() {
    co_await eng::WaitSeconds(0.6f);
    Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::PLAY);
}

void StartView::EnterOrExitGame(bool isEnter) {
    // Must come before the new moves are queued, since they go into the same list and would be
    // killed with the old ones.
    KillModeTweens();
    const float w = AdjustScreenControl::TrueWidth(), h = AdjustScreenControl::TrueHeight();
    if (isEnter)
        EnterGame(w, h);
    else
        ExitGame(w, h);
    PlayerMgr::Instance().EnterOrExitGame(isEnter);
}

// Stopped where they are, callbacks unrun: the new switch tweens on from there, and the old
// one's ends (the top bar shown, the play button enabled) do not land after it.
void StartView::KillModeTweens() {
    for (eng::Tween& tween : _modeTweens) tween.Kill();
    _modeTweens.clear();
}

// The play button is found by position: it has to be the first child of RightBottomTrans. With no
// children, or no Button on the first one, nothing happens.
void StartView::SetPlayButtonEnabled(bool on) {
    if (!RightBottomTrans || RightBottomTrans->Children().empty()) return;
    if (auto* button = RightBottomTrans->Children().front()->GetComponent<eng::Button>()) button->SetInteractable(on);
}

void StartView::EnterGame(float w, float h) {
    Keep(eng::DoScale(GoldTrans.Get(), 0.72f, 0.5f));
    // Places the counter 70 units in from the left and top edges, measured from the screen's
    // centre. At 1080 by 1920 that is x = 70 - 540 = -470 and y = 960 - 70 = 890; ExitGame uses
    // 138 and gets -402 and 822.
    Keep(eng::DoLocalMove(GoldTrans.Get(), {70 - w / 2, h / 2 - 70, 0}, 0.5f));
    Keep(eng::DoScale(LevelTrans.Get(), 0.72f, 0.5f));
    if (TitleTrans) {
        eng::Sequence title = eng::NewSequence(*this);
        // The title dips 100 below its resting height, then shoots to 450 above it, and the top
        // bar appears after 0.3 s in all. Targets are counted from the resting height, not the
        // current one, so interrupted switches do not add up to a drift.
        title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY - 100, 0.2f));
        title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY + 450, 0.1f));
        title.AppendCallback([this] { SetShown(TopMiddleTrans, true); });
        Keep(title);
    }
    Keep(eng::DoScale(RightBottomTrans.Get(), 0, 0.5f));
    // Presses are refused from the start of the fold; ExitGame allows them again once the button
    // is back at full size.
    SetPlayButtonEnabled(false);
    if (DailyGiftObj && DailyGiftObj->ActiveSelf()) Keep(eng::DoScale(DailyGiftObj.Get(), 0, 0.5f));
    Keep(eng::DoScale(DailyTaskTrans.Get(), 0, 0.5f));
    Keep(eng::DoScale(SetBtnobj.Get(), 0, 0.5f));
    // ExitGame does not bring back the best score or the ads group; InOrLeavingGame(false) does.
    if (MaxScoreTxt) MaxScoreTxt->SetText("");
    SetShown(AdsBtnParentObj, false);
    Keep(eng::DoScale(SkinBtnTrans.Get(), 0.72f, 0.5f));
    Keep(eng::DoLocalMoveY(SkinBtnTrans.Get(), h / 2 - 70, 0.5f));
    SetShown(GDPRTipParentObj, false);
}

void StartView::ExitGame(float w, float h) {
    Keep(eng::DoScale(GoldTrans.Get(), 1, 0.5f));
    Keep(eng::DoLocalMove(GoldTrans.Get(), {138 - w / 2, h / 2 - 138, 0}, 0.5f));
    Keep(eng::DoScale(LevelTrans.Get(), 1, 0.5f));
    SetShown(TopMiddleTrans, false);
    if (TitleTrans) {
        eng::Sequence title = eng::NewSequence(*this);
        // Drops 30 below the resting height first and then settles up onto it.
        title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY - 30, 0.3f));
        title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY, 0.2f));
        Keep(title);
    }
    Keep(eng::DoScale(RightBottomTrans.Get(), 1, 0.5f).OnComplete([this] { SetPlayButtonEnabled(true); }));
    if (DailyGiftObj && DailyGiftObj->ActiveSelf()) Keep(eng::DoScale(DailyGiftObj.Get(), 1, 0.5f));
    Keep(eng::DoScale(SetBtnobj.Get(), 1, 0.5f));
    // The menu backdrop comes back as the daily task button finishes growing (with or without one).
    Keep(eng::DoScale(DailyTaskTrans.Get(), 1, 0.5f));
    // Kept with the other tweens, so a battle entered within this half second also cancels the
    // backdrop's return.
    Keep(eng::NewSequence(*this).AppendInterval(0.5f).AppendCallback([] {
        if (BgControl::Instance) BgControl::Instance->ShowMainBg();
    }));
    if (CurScoreTxt) CurScoreTxt->SetText("");
    HideHeadShot();
    Keep(eng::DoScale(SkinBtnTrans.Get(), 1, 0.5f));
    Keep(eng::DoLocalMoveY(SkinBtnTrans.Get(), h / 2 - 138, 0.5f));
    SetShown(GDPRTipParentObj, true);
}

void StartView::InOrLeavingGame(bool isIn) {
    // Done in both directions, so a boss bar left from the last round never covers the level
    // display.
    LeaveBossStatus();
    if (isIn) {
        if (CurScoreTxt) CurScoreTxt->SetText("");
        HideHeadShot();
    } else {
        ShowMaxScore();
        SetShown(AdsBtnParentObj, true);
    }
}

void StartView::SetGoldText(int gold) {
    _shownGold = gold;
    if (GoldTxt) GoldTxt->SetText(std::to_string(gold));
}

void StartView::RefreshGold(int oldGold, int addGold) {
    // A loss or a zero change jumps straight to the real balance and cancels a count still
    // running, which would otherwise overwrite it on the next frame.
    if (addGold <= 0) {
        SetGoldText(DataManager::Instance().Gold());
        _newGold = -1;
        return;
    }
    _oldGold = oldGold;
    // Added as long long because the int sum could overflow: 2147483600 + 100 is held at
    // 2147483647.
    _newGold = static_cast<int>(std::min<long long>(static_cast<long long>(oldGold) + addGold, INT_MAX));  // the balance stops there too
    _goldChangeTime = Now();
    // A gain that lands during an earlier count restarts from its own old balance, so the display
    // skips the rest of that count.
    SetGoldText(oldGold);
    if (GetObject()->ActiveInHierarchy()) StartRoutine(GoldPrompt(addGold));  // a hidden screen prompts nothing
}

// Gains that come in a burst (a multi-kill) would stack their prompts on one spot: the later
// ones wait a little.
eng::Routine StartView::GoldPrompt(int addGold) {
    // With gains at 10.00 s and 10.05 s, the first prompts at once and the second, 0.05 s behind,
    // waits until about 10.35 s. _goldTime starts at -1, so a gain at time 0 is not held back.
    if (Now() - _goldTime <= 0.1) co_await eng::WaitSeconds(0.3f);
    if (GoldAddTrans) PromptManager::Instance().CreateAddGold(GoldAddTrans.Get(), addGold);
    _goldTime = Now();
}

// A gain counts up over 0.5 s of game time.
void StartView::AdvanceGoldCount() {
    // A negative target means that no count is running.
    if (_newGold < 0) return;
    // Doubling the elapsed seconds makes t reach 1 after 0.5 s. Going from 100 to 150, 0.25 s in
    // gives t = 0.5 and shows 125. The clamp keeps a long frame from overshooting.
    const double t = std::clamp((Now() - _goldChangeTime) * 2.0, 0.0, 1.0);
    const int shown = static_cast<int>(_oldGold + (_newGold - _oldGold) * t);
    SetGoldText(shown);
    // The cast above drops fractions, but at t = 1 the sum is exactly the target, so the count is
    // sure to end.
    if (shown == _newGold) _newGold = -1;
}

void StartView::Update() {
    // The equipment marks are checked anew each frame, but left alone while the play screen is up.
    if (!PlayView::Instance || !PlayView::Instance->GetObject()->ActiveInHierarchy()) JudgeSuccessBtnTag();
    AdvanceGoldCount();
    if (HeadShot2) HeadShot2->FrameUpdate();
}

void StartView::JudgeSuccessBtnTag() {
    const EquipmentDataManager& equipment = EquipmentDataManager::Instance();
    const bool isNew = equipment.IsShowNewTag();
    SetShown(EquipmentBtnTagNewObj, isNew);
    // The new mark wins; the level-up mark waits under it as it was.
    if (!isNew) SetShown(EquipmentBtnTagLevelUpObj, equipment.IsShowCanLevelUpTag());
}

void StartView::ShowOrHideChildren(bool isShow) {
    // ChildObj2 is not in this group; ShowOrHideChildren2 switches it together with ChildObj1.
    for (const auto* obj : {&ChildObj1, &ChildObj3, &ChildObj4, &ChildObj5, &ChildObj6, &AdsBtnParentObj, &TitleTrans,
                            &GDPRTipParentObj, &DailyTaskTrans})
        SetShown(*obj, isShow);
}

void StartView::ShowOrHideChildren2(bool isShow) {
    SetShown(ChildObj1, isShow);
    SetShown(ChildObj2, isShow);
}

void StartView::RefreshCurScore(int, int) {
    if (CurScoreTxt) CurScoreTxt->SetText("");
}

void StartView::RefreshLevel() {
    const int level = DataManager::Instance().Level();
    if (CurLevelTxt) CurLevelTxt->SetText(std::to_string(level));
    if (NextLevelTxt) NextLevelTxt->SetText(std::to_string(level + 1));
    // A new level starts with an empty bar and no streak.
    RefreshLevelProgress(0);
    HideHeadShot();
}

void StartView::ShowHeadShot() {
    if (HeadShot2) HeadShot2->Show();
}

void StartView::HideHeadShot() {
    // Hide also clears the streak and the player's effect, so it is skipped when the banner is
    // already down.
    if (HeadShot2 && HeadShot2->GetObject()->ActiveSelf()) HeadShot2->Hide();
}

void StartView::RefreshLevelProgress(float progress) {
    if (!LevelProgressTrans) return;
    // Progress is a fraction of the measured width: 0.25 of a 400-wide bar gives 100. The height
    // stays as measured.
    _progressSize.x = _progressFullWidth * progress;
    LevelProgressTrans->SetSize(_progressSize);
}

void StartView::EnterBossStatus(const std::string& nameStr) {
    if (LevelTrans) LevelTrans->SetActive(false);
    if (CurScoreTxt) CurScoreTxt->GetObject()->SetActive(false);
    if (BossHpObj) BossHpObj->SetActive(true);
    // Refills the bar for the new boss, so this has to run before the first ChangeBossHp.
    if (BossHpImg) BossHpImg->SetFillAmount(1);
    if (BossNameTxt) BossNameTxt->SetText(nameStr);
}

void StartView::ChangeBossHp(float progress) {
    if (BossHpImg) BossHpImg->SetFillAmount(std::clamp(progress, 0.0f, 1.0f));
}

// Also runs when no boss was up, from InOrLeavingGame, and then just confirms the normal display.
void StartView::LeaveBossStatus() {
    if (LevelTrans) LevelTrans->SetActive(true);
    if (CurScoreTxt) CurScoreTxt->GetObject()->SetActive(true);
    HideBossHpObj();
}

// Hides the bar alone; the level display stays hidden until LeaveBossStatus.
void StartView::HideBossHpObj() {
    if (BossHpObj) BossHpObj->SetActive(false);
}
