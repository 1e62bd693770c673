#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/tween/Tween.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng
class StartViewHeadShot2;

// The main menu and the top bar that stays up in battle: gold, level and its progress, the
// best score, the head-shot streak. Entering a battle folds the menu away and shrinks gold and
// level into the top corner; leaving unfolds them again.
class StartView : public eng::Component {
public:
    static inline Tarn::InstanceSlot<StartView> Instance;

    eng::Ref<eng::Object> GoldTrans;
    eng::Ref<eng::Text> GoldTxt;
    eng::Ref<eng::Object> GoldAddTrans;
    eng::Ref<eng::Object> TopMiddleTrans;
    eng::Ref<eng::Object> TitleTrans;
    eng::Ref<eng::Object> LevelTrans;
    eng::Ref<eng::Text> CurLevelTxt;
    eng::Ref<eng::Text> NextLevelTxt;
    eng::Ref<eng::RectTransform> LevelProgressTrans;
    eng::Ref<eng::Text> MaxScoreTxt;
    eng::Ref<eng::Text> CurScoreTxt;
    eng::Ref<StartViewHeadShot2> HeadShot2;
    eng::Ref<eng::Object> RightBottomTrans;
    eng::Ref<eng::Object> SkinBtnTrans;
    eng::Ref<eng::Object> AdsBtnParentObj;
    eng::Ref<eng::Object> AdsBtnObj;
    eng::Ref<eng::Object> ChildObj1;
    eng::Ref<eng::Object> ChildObj2;
    eng::Ref<eng::Object> ChildObj3;
    eng::Ref<eng::Object> ChildObj4;
    eng::Ref<eng::Object> ChildObj5;
    eng::Ref<eng::Object> ChildObj6;
    eng::Ref<eng::Object> SetBtnobj;
    eng::Ref<eng::Object> EquipmentBtnTagLevelUpObj;
    eng::Ref<eng::Object> EquipmentBtnTagNewObj;
    eng::Ref<eng::Object> DailyGiftObj;
    eng::Ref<eng::Object> DailyTaskTrans;
    eng::Ref<eng::Object> GDPRTipParentObj;
    eng::Ref<eng::Object> GDPRTipObj;
    eng::Ref<eng::Object> GDPRBtnObj;
    eng::Ref<eng::Object> BossHpObj;
    eng::Ref<eng::Image> BossHpImg;
    eng::Ref<eng::Text> BossNameTxt;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Show();
    void Hide();
    void StartGame();
    void InOrLeavingGame(bool isIn);
    // Folds the menu into the battle's top bar (true) or back out (false). A switch made
    // while the last one still moves starts from where things are.
    void EnterOrExitGame(bool isEnter);
    void RefreshGold(int oldGold, int addGold);
    void RefreshCurScore(int oldScore, int addScore);
    void RefreshLevel();
    void RefreshLevelProgress(float progress);
    // A player's head shot: the streak grows.
    void ShowHeadShot();
    // The menu groups, around the equipment screen opened from the menu.
    void ShowOrHideChildren(bool isShow);
    // The groups that give way to the equipment screen opened in battle.
    void ShowOrHideChildren2(bool isShow);
    // The equipment button's marks: a new item, else something to level up.
    void JudgeSuccessBtnTag();
    // The boss bar takes the level display's place while a boss stands.
    void EnterBossStatus(const std::string& nameStr);
    void ChangeBossHp(float progress);
    void LeaveBossStatus();
    void HideBossHpObj();

    // The number the gold counter shows right now.
    int ShownGold() const { return _shownGold; }

    static void Describe(eng::Fields<StartView>& f);

private:
    eng::Routine FirstFrame();
    eng::Routine EnterPlayLater();
    eng::Routine GoldPrompt(int addGold);
    void EnterGame(float w, float h);
    void ExitGame(float w, float h);
    void Keep(const eng::Tween& tween) { _modeTweens.push_back(tween); }
    void KillModeTweens();
    void SetPlayButtonEnabled(bool on);
    void SetGoldText(int gold);
    void HideHeadShot();
    void AdvanceGoldCount();
    void ShowMaxScore();
    double Now();

    int _oldGold = 0;
    int _newGold = -1;
    double _goldChangeTime = 0;
    double _goldTime = -1;
    int _shownGold = 0;
    float _progressFullWidth = 0;
    eng::Vec2 _progressSize{};
    float _defaultTitlePosY = 0;
    std::vector<eng::Tween> _modeTweens;  // the moves of the last switch between menu and battle
};
