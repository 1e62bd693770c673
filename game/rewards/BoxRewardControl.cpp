/*
 * Reveals a list of weapons one by one, then offers to double them for a video. Show starts the
 * opening animation and OpenAnimEnd the first reveal; from then on PlayAnimMiddle lays down a
 * small cell and PlayAnimEnd moves to the next id or to RevealFinished, which leads to the
 * buttons, in one case by way of a tip. An awarded video appends a copy of the list and the same
 * loop runs on. _index marks the id being revealed, and _isPlayEnd must be set before a touch can
 * close the panel.
 */
#include "game/rewards/BoxRewardControl.h"

#include <spdlog/spdlog.h>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenManager.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameControl.h"
#include "game/core/DataManager.h"
#include "game/core/UIManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/rewards/BattleStatistics.h"
#include "game/rewards/BoxRewardIcon.h"
#include "game/services/RewardedVideo.h"
#include "game/services/StatsManager.h"

ENG_COMPONENT(BoxRewardControl)

namespace {

// In world units: a touch this close to the double button still counts as hitting it.
constexpr float kTouchRadius = 25;
constexpr const char* kRevealState = "Reveal";
constexpr const char* kOpenState = "Open";

void PlayClick() {
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::Click);
}

void SetShown(const eng::Ref<eng::Object>& obj, bool isShow) {
    if (obj) obj->SetActive(isShow);
}

}  // namespace

void BoxRewardControl::Describe(eng::Fields<BoxRewardControl>& f) {
    f.Field("ContentObj", &BoxRewardControl::ContentObj).Field("Collider2D", &BoxRewardControl::Collider2D);
    f.Field("CellObj", &BoxRewardControl::CellObj).Field("CellIcon", &BoxRewardControl::CellIcon);
    f.Field("CellDownObj", &BoxRewardControl::CellDownObj).Field("CellDownParent", &BoxRewardControl::CellDownParent);
    f.Field("BoxOpenAnim", &BoxRewardControl::BoxOpenAnim);
    f.Field("BtnObj", &BoxRewardControl::BtnObj).Field("OneBtnTrans", &BoxRewardControl::OneBtnTrans);
    f.Field("DoubleBtnObj", &BoxRewardControl::DoubleBtnObj).Field("DoubleBtnBc2D", &BoxRewardControl::DoubleBtnBc2D);
    f.Field("DoubleBtnCoverObj", &BoxRewardControl::DoubleBtnCoverObj);
    f.Field("DoubleBtnAnim", &BoxRewardControl::DoubleBtnAnim);
    f.Field("TipObj", &BoxRewardControl::TipObj);
    f.Field("TipSr1", &BoxRewardControl::TipSr1).Field("TipTxt1", &BoxRewardControl::TipTxt1);
    f.Field("TipSr2", &BoxRewardControl::TipSr2).Field("TipTxt2", &BoxRewardControl::TipTxt2);
    f.Field("BoxSr1", &BoxRewardControl::BoxSr1).Field("BoxSr2", &BoxRewardControl::BoxSr2);
    f.Field("BoxBetterSr1", &BoxRewardControl::BoxBetterSr1).Field("BoxBetterSr2", &BoxRewardControl::BoxBetterSr2);
}

void BoxRewardControl::Awake() {
    Instance.Set(this);
    // Kept because ShowBtns moves the button to x 0 after a doubling and needs the old place back
    // at the next showing.
    if (OneBtnTrans) _defaultPosX = OneBtnTrans->LocalPosition().x;
    SetShown(ContentObj, false);
    if (Collider2D) Collider2D->SetEnabled(false);
}

// The content's own active flag is the panel's state; animation messages and the video's callback
// check it, so one that arrives after closing does nothing.
bool BoxRewardControl::IsShowing() const { return ContentObj && ContentObj->ActiveSelf(); }

eng::Vec2 BoxRewardControl::CellDownPosition(int index) {
    // A new cell of the first row goes to the right end of a row that RevealNext keeps shifting
    // left by 50. The third cell lands at x 100 while the two before it have moved to -100 and 0,
    // so the spacing is 100.
    if (index < 10) return {static_cast<float>(index) * 50, 0};
    // Later rows have fixed places from -450 to 450: index 12 is the third cell of the second row,
    // at x -250 and y -100.
    return {static_cast<float>((index % 10) * 100 - 450), static_cast<float>(-(index / 10) * 100)};
}

void BoxRewardControl::Show(const std::vector<int>& idList, bool isBoss, bool isBetter) {
    for (const auto& sr : {BoxSr1, BoxSr2})
        if (sr) sr->GetObject()->SetActive(!isBetter);
    for (const auto& sr : {BoxBetterSr1, BoxBetterSr2})
        if (sr) sr->GetObject()->SetActive(isBetter);
    // The panel keeps its own copy, which a doubling later extends.
    _idList = idList;
    _isBoss = isBoss;
    SetShown(ContentObj, true);
    if (Collider2D) Collider2D->SetEnabled(true);
    SetShown(CellObj, false);
    // Small cells of an earlier showing are hidden, not destroyed, and TakeCellDown hands them out
    // again.
    for (const auto& cell : _cellDownList)
        if (cell) cell->GetObject()->SetActive(false);
    _index = 0;
    _isPlayEnd = false;
    _isTipHiding = false;
    // A SetPlayEnd still waiting from an earlier showing would let the player close this one
    // before its reveal is over.
    CancelInvoke();
    if (UIManager::Instance) UIManager::Instance->ShowOrHideAllCover(true);
    SetShown(BtnObj, false);
    SetShown(TipObj, false);
    _isUseDouble = false;
    // Fetched now, so that a video is ready by the time the double button shows.
    RewardedVideo::Instance().Load();
    if (BoxOpenAnim) BoxOpenAnim->Play(kOpenState);
}

void BoxRewardControl::OpenAnimEnd() {
    // An empty list starts no reveal, which also keeps the index below from reading past the end.
    if (!IsShowing() || _idList.empty()) return;
    SetShown(CellObj, true);
    if (CellIcon) CellIcon->SetIcon(_idList[_index]);
    if (auto* anim = CellObj ? CellObj->GetComponent<eng::Animator>() : nullptr) anim->Play(kRevealState);
}

void BoxRewardControl::PlayAnimMiddle() {
    if (!IsShowing() || _index >= static_cast<int>(_idList.size())) return;
    BoxRewardIcon* cell = TakeCellDown();
    if (!cell) return;
    cell->SetIcon(_idList[_index]);
    eng::Object* obj = cell->GetObject();
    obj->SetActive(true);
    const eng::Vec2 pos = CellDownPosition(_index);
    obj->SetLocalPosition({pos.x, pos.y, 0});
}

// The last inactive small cell, or a new one beside the others.
BoxRewardIcon* BoxRewardControl::TakeCellDown() {
    for (auto it = _cellDownList.rbegin(); it != _cellDownList.rend(); ++it)
        if (*it && !(*it)->GetObject()->ActiveSelf()) return it->Get();
    // Without a template or a parent no small cell appears, but the large cell's reveal goes on,
    // since PlayAnimEnd does not depend on it.
    if (!CellDownObj || !CellDownParent) return nullptr;
    eng::Object* obj = GetScene().Instantiate(*CellDownObj, CellDownParent.Get());
    obj->SetName("DownCell" + std::to_string(_cellDownList.size()));
    auto* cell = obj->GetComponent<BoxRewardIcon>();
    if (!cell) {
        spdlog::error("template {} has no BoxRewardIcon", CellDownObj->name);
        GetScene().Destroy(obj);
        return nullptr;
    }
    // Stored only after the icon check, so the list holds nothing but cells that can show a
    // weapon.
    _cellDownList.emplace_back(cell);
    return cell;
}

void BoxRewardControl::PlayAnimEnd() {
    if (!IsShowing()) return;
    // With three ids, index 1 leads on to index 2, and index 2 ends the reveal.
    if (_index + 1 < static_cast<int>(_idList.size()))
        RevealNext();
    else
        RevealFinished();
}

void BoxRewardControl::RevealNext() {
    _index += 1;
    if (CellIcon) CellIcon->SetIcon(_idList[_index]);
    SetShown(CellObj, true);
    if (auto* anim = CellObj ? CellObj->GetComponent<eng::Animator>() : nullptr) anim->Play(kRevealState);
    // The first row stays centred: each newcomer pushes the row half a place to the left.
    if (_index > 9) return;
    for (const auto& cell : _cellDownList) {
        if (!cell || !cell->GetObject()->ActiveSelf()) continue;
        eng::Object* obj = cell->GetObject();
        eng::DoLocalMoveX(obj, obj->LocalPosition().x - 50, 0.2f);
    }
}

void BoxRewardControl::RevealFinished() {
    spdlog::info("播放完毕");
    // Closing stays locked for a while: 3 s on the first pass, about as long as the collect button
    // stays hidden, and 0.5 s after a doubling, when there is no more offer to consider.
    Invoke(&BoxRewardControl::SetPlayEnd, _isUseDouble ? 0.5f : 3.0f);
    // The tip belongs to the same level 2 boss box that gives the fixed weapon. It holds the
    // buttons back until it is dismissed, and does not return after a doubling.
    if (IsLevelTwoBossBox() && !_isUseDouble)
        ShowTip();
    else
        ShowBtns();
}

bool BoxRewardControl::IsLevelTwoBossBox() const { return _isBoss && DataManager::Instance().Level() == 2; }

// The order matters: ShowTip treats the first two parts as the first line and the rest as the
// second.
std::vector<eng::Tintable*> BoxRewardControl::TipParts() const {
    std::vector<eng::Tintable*> parts;
    if (TipSr1) parts.push_back(TipSr1.Get());
    if (TipTxt1) parts.push_back(TipTxt1.Get());
    if (TipSr2) parts.push_back(TipSr2.Get());
    if (TipTxt2) parts.push_back(TipTxt2.Get());
    return parts;
}

void BoxRewardControl::ShowTip() {
    SetShown(TipObj, true);
    _isTipHiding = false;
    const auto parts = TipParts();
    for (size_t i = 0; i < parts.size(); ++i) {
        eng::Color c = parts[i]->Tint();
        // Only the alpha is reset, so each part keeps its own colour while it fades in.
        parts[i]->SetTint({c.r, c.g, c.b, _zeroColor.a});
        // The second line follows the first.
        eng::DoFade(parts[i], 1, 0.2f).SetDelay(i < 2 ? 0 : 0.2f);
    }
}

void BoxRewardControl::HideTip() {
    // Raised for the length of the fade, so that further touches do not schedule the buttons
    // again.
    _isTipHiding = true;
    const auto parts = TipParts();
    for (eng::Tintable* part : parts) eng::DoFade(part, 0, 0.2f);
    // The wait equals the fade's 0.2 s; hiding the object sooner would cut the fade short.
    InvokeFunction(
        [this] {
            SetShown(TipObj, false);
            _isTipHiding = false;
            ShowBtns();
        },
        0.2f);
}

void BoxRewardControl::ShowBtns() {
    // A sequence still running from an earlier call would go on scaling the button that is about
    // to be reset.
    _oneBtnTweener.Kill();
    SetShown(BtnObj, true);
    if (!OneBtnTrans) return;
    eng::Object* one = OneBtnTrans.Get();
    // At zero size the button stays unseen until its sequence pops it up to 1.2 and back to 1.
    one->SetLocalScale({0, 0, 0});
    eng::Vec3 pos = one->LocalPosition();
    if (!_isUseDouble) {
        pos.x = _defaultPosX;
        one->SetLocalPosition(pos);
        SetShown(DoubleBtnObj, true);
        // The video's offer comes first; collecting waits three seconds.
        _oneBtnTweener = eng::NewSequence(*one)
                             .AppendInterval(3)
                             .Append(eng::DoScale(one, 1.2f, 0.3f))
                             .Append(eng::DoScale(one, 1.0f, 0.3f));
    } else {
        SetShown(DoubleBtnObj, false);
        // With the double button gone, the remaining one moves to the centre.
        pos.x = 0;
        one->SetLocalPosition(pos);
        _oneBtnTweener = eng::NewSequence(*one).Append(eng::DoScale(one, 1.2f, 0.1f)).Append(eng::DoScale(one, 1.0f, 0.1f));
    }
}

void BoxRewardControl::Update() {
    if (!IsShowing()) return;
    RefreshDoubleBtn();
    const eng::Input& input = GetScene().Get<eng::Input>();
    if (!input.PointerDown()) return;
    TouchAt(GetScene().Get<eng::SceneRenderer>().WorldView(input.ScreenSize()).ToWorld(input.PointerPosition()));
}

// The double button works only while a video is ready to be watched.
void BoxRewardControl::RefreshDoubleBtn() {
    const bool isReady = RewardedVideo::Instance().IsLoaded();
    SetShown(DoubleBtnCoverObj, !isReady);
    // The collider is left alone during a video and after a doubling; otherwise this refresh, run
    // each frame, could switch back on what OnClickDouble has just switched off.
    if (DoubleBtnBc2D && !_isUseDouble && !RewardedVideo::Instance().IsShowing()) DoubleBtnBc2D->SetEnabled(isReady);
    if (DoubleBtnAnim) DoubleBtnAnim->SetEnabled(isReady);
}

void BoxRewardControl::TouchAt(eng::Vec2 point) {
    if (!IsShowing()) return;
    // While the tip is up a touch can only dismiss it; neither the buttons nor closing can be
    // reached through it.
    if (TipObj && TipObj->ActiveSelf()) {
        if (!_isTipHiding) HideTip();
        return;
    }
    for (eng::Collider2D* hit : GetScene().Get<eng::PhysicsWorld>().OverlapCircleAll(point, kTouchRadius)) {
        if (hit->GetObject()->Tag() == "BoxRewardDouble") {
            OnClickDouble();
            return;
        }
    }
    // A touch anywhere but on the double button is an attempt to close, which Close ignores until
    // _isPlayEnd is set.
    Close();
}

void BoxRewardControl::OnClickDouble() {
    // A disabled collider means that no video is ready or the offer has just been taken; an
    // inactive one means the buttons are not on screen yet.
    if (!DoubleBtnBc2D || !DoubleBtnBc2D->Enabled() || !DoubleBtnBc2D->GetObject()->ActiveInHierarchy()) return;
    DoubleBtnBc2D->SetEnabled(false);
    _isPlayEnd = false;
    // The reveal's end must not open the panel to closing while the video plays.
    CancelInvoke();
    PlayClick();
    // When no video starts there is no award to wait for, and the pending SetPlayEnd was cancelled
    // above, so closing is unlocked here.
    if (!RewardedVideo::Instance().Show([this](bool isAward) { DoubleCallBack(isAward); })) _isPlayEnd = true;
}

void BoxRewardControl::DoubleCallBack(bool isAward) {
    if (!IsShowing()) return;
    // Without an award, or when the list has been doubled already, nothing is granted and the
    // panel may simply be closed.
    if (!isAward || _isUseDouble) {
        _isPlayEnd = true;
        return;
    }
    SetShown(BtnObj, false);
    // Set before the reveal resumes, because RevealFinished and ShowBtns read it to choose the
    // shorter wait and the single button.
    _isUseDouble = true;
    // Granted while the list still holds the original ids; after the insert below each weapon
    // would be added twice.
    EquipmentDataManager::Instance().WeaponAddCount(_idList, 1);
    // A vector may not insert a range of its own elements into itself, hence the separate copy.
    const std::vector<int> first = _idList;
    _idList.insert(_idList.end(), first.begin(), first.end());
    // The index still stands on the last original id, so the reveal carries on with the first
    // copy: with three ids it goes from 2 to 3.
    RevealNext();
    StatsManager::Instance().LogEvent("AdsShowRewardedBoxRewardDouble");
    if (_isBoss) {
        BattleStatistics& stats = BattleStatistics::Instance();
        stats.IsItemRewarded = true;
        // "A,B" becomes "A,B,A,B", in the same order as the doubled list.
        stats.ItemNames = stats.ItemNames + "," + stats.ItemNames;
    }
}

void BoxRewardControl::Close() {
    if (!_isPlayEnd) return;
    SetShown(ContentObj, false);
    if (Collider2D) Collider2D->SetEnabled(false);
    if (UIManager::Instance) UIManager::Instance->ShowOrHideAllCover(false);
    // For a boss box the battle's success was put off until now, so that the player sees the
    // reward first; other boxes just close.
    if (_isBoss && GameControl::Instance) GameControl::Instance->Success();
    PlayClick();
}
