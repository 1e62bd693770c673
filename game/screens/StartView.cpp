#include "game/screens/StartView.h"

#include <algorithm>
#include <climits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/core/SceneMgr.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/screens/StartViewHeadShot2.h"

ENG_COMPONENT(StartView)

void StartView::Describe(eng::Fields<StartView>& f) {
    f.Field("GoldTrans", &StartView::GoldTrans);
    f.Field("GoldTxt", &StartView::GoldTxt);
    f.Field("TopMiddleTrans", &StartView::TopMiddleTrans);
    f.Field("TitleTrans", &StartView::TitleTrans);
    f.Field("LevelTrans", &StartView::LevelTrans);
    f.Field("CurLevelTxt", &StartView::CurLevelTxt);
    f.Field("NextLevelTxt", &StartView::NextLevelTxt);
    f.Field("LevelProgressTrans", &StartView::LevelProgressTrans);
    f.Field("MaxScoreTxt", &StartView::MaxScoreTxt);
    f.Field("CurScoreTxt", &StartView::CurScoreTxt);
    f.Field("RightBottomTrans", &StartView::RightBottomTrans);
    f.Field("HeadShot2", &StartView::HeadShot2);
    f.Message("StartGame", &StartView::StartGame);
}

void StartView::Awake() {
    Instance.Set(this);
    DataManager::Instance().GoldChanged.Connect(this, &StartView::RefreshGold);
    if (TopMiddleTrans) TopMiddleTrans->SetActive(false);
    if (HeadShot2) HeadShot2->Init();
    GetObject()->SetActive(false);  // a scene shows it
}

void StartView::Start() { StartRoutine(FirstFrame()); }

eng::Routine StartView::FirstFrame() {
    SetGoldText(DataManager::Instance().Gold());
    if (LevelProgressTrans) {
        _progressFullWidth = LevelProgressTrans->Size().x;
        _progressSize = {0, LevelProgressTrans->Size().y};
    }
    RefreshLevel();
    if (MaxScoreTxt) MaxScoreTxt->SetText("MAX SCORE:" + std::to_string(DataManager::Instance().MaxScore()));
    if (CurScoreTxt) CurScoreTxt->SetText("");
    co_await eng::NextFrame();
    if (TitleTrans) _defaultTitlePosY = TitleTrans->LocalPosition().y;
}

void StartView::Show() { GetObject()->SetActive(true); }
void StartView::Hide() { GetObject()->SetActive(false); }

void StartView::StartGame() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::Click);
    EnterOrExitGame(true);
    StartRoutine(EnterPlayLater());
}

eng::Routine StartView::EnterPlayLater() {
    co_await eng::WaitSeconds(0.6f);
    Tarn::SceneMgr::Instance().SwitchToScene(Tarn::EnumSceneID::PLAY);
}

void StartView::EnterOrExitGame(bool isEnter) {
    const float w = AdjustScreenControl::TrueWidth(), h = AdjustScreenControl::TrueHeight();
    const float corner = isEnter ? 70.0f : 138.0f;
    const float scale = isEnter ? 0.72f : 1.0f;
    if (GoldTrans) {
        eng::DoScale(GoldTrans.Get(), scale, 0.5f);
        eng::DoLocalMove(GoldTrans.Get(), {corner - w / 2, h / 2 - corner, 0}, 0.5f);
    }
    if (LevelTrans) eng::DoScale(LevelTrans.Get(), scale, 0.5f);
    if (RightBottomTrans) eng::DoScale(RightBottomTrans.Get(), isEnter ? 0.0f : 1.0f, 0.5f);
    if (TitleTrans) {
        eng::Sequence title = eng::NewSequence(*this);
        if (isEnter) {
            title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY - 100, 0.2f));
            title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY + 450, 0.1f));
            title.AppendCallback([this] {
                if (TopMiddleTrans) TopMiddleTrans->SetActive(true);
            });
        } else {
            if (TopMiddleTrans) TopMiddleTrans->SetActive(false);
            title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY - 30, 0.3f));
            title.Append(eng::DoLocalMoveY(TitleTrans.Get(), _defaultTitlePosY, 0.2f));
            title.AppendCallback([] {
                if (BgControl::Instance) BgControl::Instance->ShowMainBg();
            });
        }
    }
    if (isEnter && MaxScoreTxt) MaxScoreTxt->SetText("");
    if (!isEnter && CurScoreTxt) CurScoreTxt->SetText("");
    if (!isEnter) HideHeadShot();
    PlayerMgr::Instance().EnterOrExitGame(isEnter);
}

void StartView::InOrLeavingGame(bool isIn) {
    if (isIn) {
        if (CurScoreTxt) CurScoreTxt->SetText("");
        HideHeadShot();
    } else if (MaxScoreTxt) {
        MaxScoreTxt->SetText("MAX SCORE:" + std::to_string(DataManager::Instance().MaxScore()));
    }
}

void StartView::SetGoldText(int gold) {
    _shownGold = gold;
    if (GoldTxt) GoldTxt->SetText(std::to_string(gold));
}

void StartView::RefreshGold(int oldGold, int addGold) {
    if (addGold <= 0) {
        SetGoldText(DataManager::Instance().Gold());
        _newGold = -1;
        return;
    }
    _oldGold = oldGold;
    _newGold = static_cast<int>(std::min<long long>(static_cast<long long>(oldGold) + addGold, INT_MAX));  // the balance stops there too
    _goldChangeTime = GetScene().GetClock().Time();
    SetGoldText(oldGold);
}

// A gain counts up over 0.5 s of game time.
void StartView::AdvanceGoldCount() {
    if (_newGold < 0) return;
    const double t = std::clamp((GetScene().GetClock().Time() - _goldChangeTime) * 2.0, 0.0, 1.0);
    const int shown = static_cast<int>(_oldGold + (_newGold - _oldGold) * t);
    SetGoldText(shown);
    if (shown == _newGold) _newGold = -1;
}

void StartView::Update() { AdvanceGoldCount(); }

void StartView::RefreshCurScore(int, int) {
    if (CurScoreTxt) CurScoreTxt->SetText("");
}

void StartView::RefreshLevel() {
    const int level = DataManager::Instance().Level();
    if (CurLevelTxt) CurLevelTxt->SetText(std::to_string(level));
    if (NextLevelTxt) NextLevelTxt->SetText(std::to_string(level + 1));
    RefreshLevelProgress(0);
    HideHeadShot();
}

void StartView::ShowHeadShot() {
    if (HeadShot2) HeadShot2->Show();
}

void StartView::HideHeadShot() {
    if (HeadShot2 && HeadShot2->GetObject()->ActiveSelf()) HeadShot2->Hide();
}

void StartView::RefreshLevelProgress(float progress) {
    if (!LevelProgressTrans) return;
    _progressSize.x = _progressFullWidth * progress;
    LevelProgressTrans->SetSize(_progressSize);
}
