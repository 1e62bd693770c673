#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

// The screen over a battle: the pause button and panel, the success banner with its buttons,
// and the fail panel with the level progress, the continue countdown and restart.
class PlayView : public eng::Component {
public:
    static inline Tarn::InstanceSlot<PlayView> Instance;
    static constexpr float _totalTime = 9;  // seconds to decide on continuing

    eng::Ref<eng::Image> SuccessImg;
    eng::Ref<eng::Object> SuccessBtnObj;
    eng::Ref<eng::Object> SuccessEquipTagNewObj;
    eng::Ref<eng::Object> SuccessEquipTagLevelUpObj;
    eng::Ref<eng::Object> SettlementViewObj;
    eng::Ref<eng::Object> ProgressTrans;
    eng::Ref<eng::Text> ProgressTxt;
    eng::Ref<eng::Object> ContinueBtnObj;
    eng::Ref<eng::Image> ContinueCircleImg;
    eng::Ref<eng::Text> ContinueCountDownTxt;
    eng::Ref<eng::Object> ContinueBtnMaskObj;
    eng::Ref<eng::Object> RestartBtnObj;
    eng::Ref<eng::Object> RestartBtnObj2;
    eng::Ref<eng::Text> RestartTipTxt;
    eng::Ref<eng::Object> PauseViewObj;
    eng::Ref<eng::Object> ChildObj1;
    eng::Ref<eng::Object> ChildObj2;
    eng::Ref<eng::Object> GuideObj;
    eng::Ref<eng::Object> GuideObj2;
    // The equipment button under the banner; hidden while there is no equipment screen to open.
    eng::Ref<eng::Object> SuccessEquipBtnObj;

    void Awake() override;
    void Update() override;

    void Show();
    void ShowSuccess();
    void ShowFail();
    void ShowOrHidePauseBtn(bool isShow);
    void EquipmentViewHideStart();
    void EquipmentViewHideEnd();

    void ShowPauseView();
    void HidePauseView();
    void ResetCurLevel();
    void OnClickReturn();
    void OnClickNext();
    void OnClickEquip();
    void ReEnterLevel(bool isContinue);
    void ContinueCallBack(bool isAward);

    float ContinueRestTime() const { return _continueRestTime; }

    static void Describe(eng::Fields<PlayView>& f);

private:
    void DoHidePauseView();
    void SuccessShown();
    void RefreshEquipTags();
    void AdvanceContinueCountDown();
    void HideSuccess();
    void RecreatePlayer();
    void ExitGame();
    void ContinueRound();
    void RestartRound();

    float _continueRestTime = 0;
};
