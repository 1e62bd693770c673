#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Math.h"
#include "engine/tween/Sequence.h"
#include "game/core/InstanceSlot.h"

namespace eng {
class Animator;
class Collider2D;
class SpriteRenderer;
class TextMesh;
class Tintable;
struct Template;
}  // namespace eng
class BoxRewardIcon;

// The reward panel: the box opens and the weapons it held come out one by one, each leaving a
// small copy in a row below; then the player may watch a video to double them, and collects.
// The weapons are granted before the panel opens; closing it never takes them back.
class BoxRewardControl : public eng::Component {
public:
    static inline Tarn::InstanceSlot<BoxRewardControl> Instance;

    eng::Ref<eng::Object> ContentObj;
    eng::Ref<eng::Collider2D> Collider2D;  // the panel's touch area
    eng::Ref<eng::Object> CellObj;
    eng::Ref<BoxRewardIcon> CellIcon;
    const eng::Template* CellDownObj = nullptr;
    eng::Ref<eng::Object> CellDownParent;  // the row the small cells stand in
    eng::Ref<eng::Animator> BoxOpenAnim;
    eng::Ref<eng::Object> BtnObj;
    eng::Ref<eng::Object> OneBtnTrans;
    eng::Ref<eng::Object> DoubleBtnObj;
    eng::Ref<eng::Collider2D> DoubleBtnBc2D;
    eng::Ref<eng::Object> DoubleBtnCoverObj;
    eng::Ref<eng::Animator> DoubleBtnAnim;
    eng::Ref<eng::Object> TipObj;
    eng::Ref<eng::SpriteRenderer> TipSr1;
    eng::Ref<eng::TextMesh> TipTxt1;
    eng::Ref<eng::SpriteRenderer> TipSr2;
    eng::Ref<eng::TextMesh> TipTxt2;
    eng::Ref<eng::SpriteRenderer> BoxSr1;
    eng::Ref<eng::SpriteRenderer> BoxSr2;
    eng::Ref<eng::SpriteRenderer> BoxBetterSr1;
    eng::Ref<eng::SpriteRenderer> BoxBetterSr2;

    void Awake() override;
    void Update() override;

    // Opens the panel for weapons already granted.
    void Show(const std::vector<int>& idList, bool isBoss, bool isBetter);
    void OpenAnimEnd();
    void PlayAnimMiddle();
    void PlayAnimEnd();
    // A touch at a world point: the double button, or a request to close.
    void TouchAt(eng::Vec2 point);
    void OnClickDouble();
    void DoubleCallBack(bool isAward);
    void Close();

    bool IsShowing() const;
    bool IsPlayEnd() const { return _isPlayEnd; }
    bool IsUseDouble() const { return _isUseDouble; }
    const std::vector<int>& IdList() const { return _idList; }
    const std::vector<eng::Ref<BoxRewardIcon>>& CellDownList() const { return _cellDownList; }
    // Where the small cell of item `index` first stands in its row.
    static eng::Vec2 CellDownPosition(int index);

    static void Describe(eng::Fields<BoxRewardControl>& f);

private:
    void RevealNext();
    void RevealFinished();
    void SetPlayEnd() { _isPlayEnd = true; }
    void ShowTip();
    void HideTip();
    void ShowBtns();
    void RefreshDoubleBtn();
    BoxRewardIcon* TakeCellDown();
    std::vector<eng::Tintable*> TipParts() const;
    bool IsLevelTwoBossBox() const;

    std::vector<int> _idList;
    int _index = 0;
    bool _isBoss = false;
    bool _isPlayEnd = false;
    bool _isUseDouble = false;
    bool _isTipHiding = false;
    float _defaultPosX = 0;
    static constexpr eng::Color _zeroColor{1, 1, 1, 0};
    std::vector<eng::Ref<BoxRewardIcon>> _cellDownList;
    eng::Sequence _oneBtnTweener;
};
