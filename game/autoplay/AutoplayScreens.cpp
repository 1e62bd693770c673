/*
 * Works out what the player would see from the scene's objects and the game's singletons, and
 * where to touch it. Read tests from the topmost layer down and returns the first match, so the
 * order of its checks decides which screen wins when several are up. The point functions return
 * empty when a touch would do nothing, apart from CollectPoint, which has a fallback. Nothing is
 * kept between calls.
 */
#include "game/autoplay/AutoplayScreens.h"

#include "engine/platform/LocalAdService.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Scene.h"
#include "game/battle/GameControl.h"
#include "game/core/GameManager.h"
#include "game/core/SceneMgr.h"
#include "game/core/UIManager.h"
#include "game/rewards/BoxBossControl.h"
#include "game/rewards/BoxRewardControl.h"
#include "engine/physics/Collider2D.h"
#include "game/screens/LoadingView.h"

namespace {

constexpr const char* kPlayView = "Game/Canvas/Screens/PlayView";
constexpr const char* kPaused = "Game/Canvas/Screens/PlayView/PauseView";
constexpr const char* kSettlement = "Game/Canvas/Screens/PlayView/Settlement";

// The screens the bot knows; the top bar of the start screen stays up in battle.
bool IsKnown(const std::string& name) {
    return name == "StartView" || name == "PlayView" || name == "ExitGameTipView";
}

}  // namespace

// A path that finds no object counts as not shown.
bool AutoplayScreens::Shown(const eng::Scene& scene, const char* path) {
    const eng::Object* obj = scene.Find(path);
    return obj && obj->ActiveInHierarchy() && !obj->IsDestroyed();
}

std::optional<eng::Vec3> AutoplayScreens::BoxPoint() {
    const BoxBossControl* box = GameControl::Instance ? GameControl::Instance->BoxBoss() : nullptr;
    // An opened box gives no point, which also stops Read from reporting it as a box to touch.
    if (!box || !box->GetObject()->ActiveInHierarchy() || !box->IsCanTrigger() || box->IsOpened()) return std::nullopt;
    const eng::Object* obj = box->GetObject();
    const auto* area = obj->GetComponent<eng::Collider2D>();
    // The touch goes to the middle of the touch area, which may sit off the object's origin;
    // without a collider the origin is used.
    const eng::Vec2 o = area ? area->Offset() : eng::Vec2{};
    return obj->TransformPoint({o.x, o.y, 0});
}

bool AutoplayScreens::RewardReadyToCollect() {
    return BoxRewardControl::Instance && BoxRewardControl::Instance->IsShowing() && BoxRewardControl::Instance->IsPlayEnd();
}

std::optional<eng::Vec3> AutoplayScreens::DoublePoint() {
    const BoxRewardControl* panel = BoxRewardControl::Instance;
    if (!panel || !panel->IsShowing() || panel->IsUseDouble()) return std::nullopt;
    const eng::Object* button = panel->DoubleBtnObj.Get();
    // The two optional parts default in opposite ways: no cover object means uncovered, but no
    // collider means the button cannot be touched.
    const bool covered = panel->DoubleBtnCoverObj && panel->DoubleBtnCoverObj->ActiveInHierarchy();
    const bool live = panel->DoubleBtnBc2D && panel->DoubleBtnBc2D->Enabled();
    if (!button || !button->ActiveInHierarchy() || covered || !live) return std::nullopt;
    return button->Position();
}

eng::Vec3 AutoplayScreens::CollectPoint() {
    const BoxRewardControl* panel = BoxRewardControl::Instance;
    if (panel && panel->OneBtnTrans && panel->OneBtnTrans->ActiveInHierarchy()) return panel->OneBtnTrans->Position();
    // Without its button any touch off the double button collects: above the weapons.
    const eng::Object* content = panel && panel->ContentObj ? panel->ContentObj.Get() : nullptr;
    // With neither panel nor content this comes to the fixed point (0, 330, 0).
    return (content ? content->Position() : eng::Vec3{}) + eng::Vec3{0, 330, 0};
}

bool AutoplayScreens::AdvertOver(eng::Scene& scene) {
    const auto* ads = dynamic_cast<const eng::LocalAdService*>(&scene.Get<eng::Platform>().Ads());
    // The cast gives null for any other ad service, whose time left cannot be read here; the
    // advert then counts as over.
    return !ads || ads->SecondsLeft() <= 0;
}

AutoplayScreens::Seen AutoplayScreens::Read(eng::Scene& scene) {
    // The platform's own screens lie over everything else.
    if (Shown(scene, "PlatformOverlay/Advertisement")) return {Kind::Advert, "Advertisement"};
    if (Shown(scene, "PlatformOverlay/PurchaseDialog")) return {Kind::Purchase, "PurchaseDialog"};
    // The singletons used further down exist only once loading is done, so this has to come before
    // the loop over the views.
    if (!GameManager::Instance || !GameManager::Instance->IsLoaded() || !UIManager::Instance ||
        !UIManager::Instance->ContentParentTrans)
        return {Kind::Loading, "LoadingView"};
    if (GameManager::Instance->LoadingView && GameManager::Instance->LoadingView->GetObject()->ActiveSelf())
        return {Kind::Loading, "LoadingView"};
    bool exitPrompt = false;
    for (auto& child : UIManager::Instance->ContentParentTrans->Children()) {
        if (!child->ActiveSelf() || child->IsDestroyed()) continue;
        // One unknown view settles the answer, even with known views beside it.
        if (!IsKnown(child->Name())) return {Kind::Unknown, child->Name()};
        // Only noted for now, since a later child may still be unknown and takes precedence.
        if (child->Name() == "ExitGameTipView") exitPrompt = true;
    }
    if (exitPrompt) return {Kind::ExitPrompt, "ExitGameTipView"};
    // Reward and box are tested ahead of the play view, which would otherwise report them as a
    // battle or a pause between screens.
    if (BoxRewardControl::Instance && BoxRewardControl::Instance->IsShowing()) return {Kind::Reward, "BoxReward"};
    if (BoxPoint()) return {Kind::Box, "BoxBoss"};
    if (Shown(scene, kPlayView)) {
        if (Shown(scene, kPaused)) return {Kind::Paused, "PauseView"};
        if (Shown(scene, kSettlement)) return {Kind::Lost, "Settlement"};
        if (Shown(scene, kNext)) return {Kind::Won, "Success"};
        // IsStart is read after the three panels, so a round with one of them up is not taken for
        // a fight.
        if (GameControl::Instance && GameControl::Instance->IsStart) return {Kind::Battle, "PlayView"};
        return {Kind::Between, "PlayView"};
    }
    if (Tarn::SceneMgr::Instance().IsCurrent(Tarn::EnumSceneID::START) && Shown(scene, kPlay))
        return {Kind::Start, "StartView"};
    // Reached while scenes change, or when the start scene is current but its play button is
    // hidden; the bot then waits.
    return {Kind::Between, "StartView"};
}
