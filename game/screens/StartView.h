#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class RectTransform;
class Text;
}  // namespace eng
class StartViewHeadShot2;

// The main menu and the top bar that stays up in battle: gold, level and its progress, the
// best score, the head-shot streak. The rest of the menu (shop, tasks, gifts, boss bar) joins it with
// the screens it opens.
class StartView : public eng::Component {
public:
    static inline Tarn::InstanceSlot<StartView> Instance;

    eng::Ref<eng::Object> GoldTrans;
    eng::Ref<eng::Text> GoldTxt;
    eng::Ref<eng::Object> TopMiddleTrans;
    eng::Ref<eng::Object> TitleTrans;
    eng::Ref<eng::Object> LevelTrans;
    eng::Ref<eng::Text> CurLevelTxt;
    eng::Ref<eng::Text> NextLevelTxt;
    eng::Ref<eng::RectTransform> LevelProgressTrans;
    eng::Ref<eng::Text> MaxScoreTxt;
    eng::Ref<eng::Text> CurScoreTxt;
    eng::Ref<eng::Object> RightBottomTrans;
    eng::Ref<StartViewHeadShot2> HeadShot2;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Show();
    void Hide();
    void StartGame();
    void InOrLeavingGame(bool isIn);
    void EnterOrExitGame(bool isEnter);
    void RefreshGold(int oldGold, int addGold);
    void RefreshCurScore(int oldScore, int addScore);
    void RefreshLevel();
    void RefreshLevelProgress(float progress);
    // A player's head shot: the streak grows.
    void ShowHeadShot();

    // The number the gold counter shows right now.
    int ShownGold() const { return _shownGold; }

    static void Describe(eng::Fields<StartView>& f);

private:
    eng::Routine FirstFrame();
    eng::Routine EnterPlayLater();
    void SetGoldText(int gold);
    void HideHeadShot();
    void AdvanceGoldCount();

    int _oldGold = 0;
    int _newGold = -1;
    double _goldChangeTime = 0;
    int _shownGold = 0;
    float _progressFullWidth = 0;
    eng::Vec2 _progressSize{};
    float _defaultTitlePosY = 0;
};
