/*
 * Takes a snapshot of the running game as one JSON object for tests. Dump reads the saved
 * progress, screens and player itself and lets a helper fill each remaining section from the live
 * objects. It allows for managers and screens that do not exist yet: depending on the section,
 * such a part gives a missing key, an empty list or object, or a zero, so a reader should look for
 * the key before its value. Objects already marked destroyed are left out of the lists of enemies,
 * projectiles, worn pieces and screens.
 */
#include "game/core/GameDump.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/DuelGround.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/battle/WeaponBase.h"
#include "game/battle/WeaponManager.h"
#include "game/enemies/CasterRole.h"
#include "game/core/SceneMgr.h"
#include "game/core/UIManager.h"
#include "game/equipment/EquipmentBase.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/rewards/BoxBossControl.h"
#include "game/rewards/BoxRewardControl.h"
#include "game/screens/LoadingView.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"

namespace GameDump {

namespace {

// Where the body reaches furthest left: a ragdoll thrown off the screen shows here.
float LeftmostPartX(const RoleBase& body) {
    // The object's own position is the start, so a body with no parts still gives an answer. With
    // the object at 2 and parts at 1.5 and -9, the result is -9.
    float x = body.GetObject()->Position().x;
    for (const auto& part : body.Rigidbody2DArray)
        if (part) x = std::min(x, part->Position().x);
    return x;
}

// The helmets, shields and hoops a combatant still wears, with the hits each has left.
nlohmann::json Wears(const eng::Object& wearer) {
    nlohmann::json list = nlohmann::json::array();
    // Two flags with similar names are read here: IsDestroyed() on the object drops the piece from
    // the list, while IsDestroy on the piece keeps it listed with "protects" false.
    for (const EquipmentBase* piece : wearer.GetComponentsInChildren<EquipmentBase>(true))
        if (!piece->GetObject()->IsDestroyed())
            list.push_back({{"piece", piece->GetObject()->Name()}, {"hits", piece->HitCount()}, {"protects", !piece->IsDestroy}});
    return list;
}

nlohmann::json LivingEnemies() {
    nlohmann::json list = nlohmann::json::array();
    // Before the battle world is set up the answer is an empty list, the same as when no enemy is
    // left; "round" helps to tell the two apart.
    if (!GameControl::Instance || !GameControl::Instance->EnemyParentTrans) return list;
    for (auto& child : GameControl::Instance->EnemyParentTrans->Children()) {
        const RoleBase* role = child->GetComponent<RoleBase>();
        // A dead enemy can still be a child of this parent, and a child need not be a combatant,
        // so both are passed over.
        if (!role || role->IsDead || child->IsDestroyed()) continue;
        const eng::Vec3 at = child->Position();
        list.push_back({{"kind", EnemyTypeName(role->EnemyType)},
                        {"hp", role->Hp()},
                        {"position", {at.x, at.y}},
                        {"boss", role->IsBoss},
                        {"wears", Wears(*child)}});
    }
    return list;
}

nlohmann::json Projectiles() {
    nlohmann::json list = nlohmann::json::array();
    if (!Tarn::Singleton<WeaponManager>::Exists()) return list;
    for (auto& ref : WeaponManager::Instance().WeaponList()) {
        // The list holds references whose object may be gone by now.
        eng::Object* obj = ref.Get();
        if (!obj || obj->IsDestroyed()) continue;
        const auto* weapon = obj->GetComponent<WeaponBase>();
        const eng::Vec3 at = obj->Position();
        // An object without a WeaponBase is still listed, but never as flying.
        list.push_back({{"name", obj->Name()}, {"position", {at.x, at.y}}, {"flying", weapon && !weapon->IsAttack()}});
    }
    return list;
}

// Where the round stands: running or won, and how many of the level's enemies are down.
nlohmann::json Round() {
    // These two keys are present in every dump; the enemy counts and "progress" appear only once
    // EnemyManager exists.
    nlohmann::json round = {{"isStart", false}, {"isSuccess", false}};
    if (GameControl::Instance) {
        round["isStart"] = GameControl::Instance->IsStart;
        round["isSuccess"] = GameControl::Instance->IsSuccess;
    }
    if (EnemyManager::Exists()) {
        const EnemyManager& enemies = EnemyManager::Instance();
        round["deadEnemies"] = enemies.CurDeadEnemy();
        round["totalEnemies"] = enemies.TotalEnemy();
        // Rounded to three decimals so that tests can compare it: 2 of 3 as 0.66667 becomes 0.667.
        round["progress"] = std::round(enemies.Progress() * 1000) / 1000;
    }
    return round;
}

// A reference that was never set counts as not shown, which lets the panels below be asked without
// a check of their own.
bool Shown(const eng::Ref<eng::Object>& obj) { return obj && obj->ActiveInHierarchy(); }

// A missing label and an empty one both read as "".
template <class T>
std::string TextOf(const eng::Ref<T>& text) {
    return text ? text->GetText() : "";
}

// The battle screen's panels, which the screen list shows only as "PlayView".
nlohmann::json Panels() {
    nlohmann::json panels = nlohmann::json::object();
    const PlayView* view = PlayView::Instance.Get();
    // With the battle screen away the object is empty, so its keys are missing rather than false.
    if (!view || !view->GetObject()->ActiveInHierarchy()) return panels;
    panels["pauseButton"] = Shown(view->ChildObj1);
    panels["pause"] = Shown(view->PauseViewObj);
    panels["success"] = view->SuccessImg && view->SuccessImg->GetObject()->ActiveInHierarchy();
    panels["successButtons"] = Shown(view->SuccessBtnObj);
    panels["fail"] = Shown(view->SettlementViewObj);
    // The settlement details are added only while that panel is up; otherwise "fail" is false and
    // the keys below do not exist.
    if (Shown(view->SettlementViewObj)) {
        panels["progressText"] = TextOf(view->ProgressTxt);
        panels["continue"] = Shown(view->ContinueBtnObj);
        panels["continueRing"] = view->ContinueCircleImg ? std::round(view->ContinueCircleImg->FillAmount() * 1000) / 1000 : 0.0;
        panels["continueCount"] = TextOf(view->ContinueCountDownTxt);
        panels["restart"] = Shown(view->RestartBtnObj);
        panels["restartBig"] = Shown(view->RestartBtnObj2);
        panels["restartTip"] = TextOf(view->RestartTipTxt);
    }
    return panels;
}

// The boss's box and the reward panel, as the player sees them.
nlohmann::json Reward() {
    // "box" and "panel" are each left out while their object does not exist. Once it does, it is
    // reported even when hidden, with "shown" false.
    nlohmann::json reward = nlohmann::json::object();
    const BoxBossControl* box = GameControl::Instance ? GameControl::Instance->BoxBoss() : nullptr;
    if (box) {
        const eng::Object* obj = box->GetObject();
        const eng::Vec3 at = obj->Position();
        reward["box"] = {{"shown", obj->ActiveInHierarchy()}, {"position", {at.x, at.y}}, {"canTrigger", box->IsCanTrigger()}};
    }
    if (const BoxRewardControl* panel = BoxRewardControl::Instance) {
        // "double" means the button can be seen and its cover cannot; a covered button counts as
        // false.
        reward["panel"] = {{"shown", panel->IsShowing()},
                           {"ids", panel->IdList()},
                           {"playEnd", panel->IsPlayEnd()},
                           {"doubled", panel->IsUseDouble()},
                           {"tip", Shown(panel->TipObj)},
                           {"buttons", Shown(panel->BtnObj)},
                           {"double", Shown(panel->DoubleBtnObj) && !Shown(panel->DoubleBtnCoverObj)}};
    }
    return reward;
}

// Pieces held of each weapon, by id from 1; -1 while not owned.
nlohmann::json WeaponPieces() {
    // The array counts from 0 and the ids from 1: [3, -1] means three pieces of weapon 1 and
    // weapon 2 not owned. Dump checks that the catalogue exists before calling this.
    nlohmann::json pieces = nlohmann::json::array();
    for (const auto& weapon : EquipmentDataManager::Instance().WeaponSaveData.DataList) pieces.push_back(weapon.Count);
    return pieces;
}

// Name and fill are given even while the bar is hidden, so read "shown" first.
nlohmann::json BossBar(const StartView& view) {
    const bool shown = view.BossHpObj && view.BossHpObj->ActiveInHierarchy();
    return {{"shown", shown},
            {"name", TextOf(view.BossNameTxt)},
            {"fill", view.BossHpImg ? view.BossHpImg->FillAmount() : 0.0f}};
}

}  // namespace

nlohmann::json Dump(eng::Scene& scene) {
    nlohmann::json out = nlohmann::json::object();
    const auto& scenes = Tarn::SceneMgr::Instance();
    // No current scene means that none has been entered yet.
    out["scene"] = scenes.CurrentScene() ? Tarn::SceneName(scenes.CurrentScene()->SceneType()) : "LOADING";
    // Replaces the name set above, but only after loading has finished. GameManager does not
    // switch to START when a DuelGround exists, so the scene manager's answer would not show that
    // the field is ready.
    if (DuelGround::Instance && GameManager::Instance && GameManager::Instance->IsLoaded()) out["scene"] = "DUEL";
    if (Tarn::Singleton<DataManager>::Exists()) {
        const DataManager& data = DataManager::Instance();
        out["level"] = data.Level();
        out["gold"] = data.Gold();
        out["kills"] = {{"defeat", data.EnemyCountDefeat()}, {"headShot", data.EnemyCountHeatshot()}};
    }
    if (Tarn::Singleton<EquipmentDataManager>::Exists()) out["weaponPieces"] = WeaponPieces();
    // What the start screen shows of the gold: a gain counts up to the balance.
    if (StartView::Instance && StartView::Instance->GoldTxt)
        out["goldShown"] = std::atoi(StartView::Instance->GoldTxt->GetText().c_str());
    nlohmann::json screens = nlohmann::json::array();
    if (UIManager::Instance && UIManager::Instance->ContentParentTrans) {
        for (auto& child : UIManager::Instance->ContentParentTrans->Children())
            if (child->ActiveSelf() && !child->IsDestroyed()) screens.push_back(child->Name());
    }
    // GameManager holds the loading screen, so it is asked for separately and comes last in the
    // list.
    if (GameManager::Instance && GameManager::Instance->LoadingView &&
        GameManager::Instance->LoadingView->GetObject()->ActiveSelf())
        screens.push_back("LoadingView");
    out["screens"] = screens;
    out["timeScale"] = scene.GetClock().TimeScale();
    if (PlayerMgr::Exists() && PlayerMgr::Instance().PlayerContrl) {
        const PlayerControl& player = *PlayerMgr::Instance().PlayerContrl;
        // The player can exist without a body; hp and maxHp are then both 0 and "leftmostPartX" is
        // left out.
        const RoleBase* body = player.CasterRole.Get();
        out["player"] = {{"hp", body ? body->Hp() : 0}, {"maxHp", body ? body->MaxHp() : 0},
                         {"dead", player.IsDead()}, {"weapon", player.WeaponId()},
                         {"wears", Wears(*player.GetObject())}};
        if (body) out["player"]["leftmostPartX"] = LeftmostPartX(*body);
    }
    out["round"] = Round();
    out["panels"] = Panels();
    out["enemies"] = LivingEnemies();
    // The bar belongs to the start screen, so the key is missing while there is no StartView.
    if (StartView::Instance) out["bossBar"] = BossBar(*StartView::Instance);
    out["projectiles"] = Projectiles();
    out["reward"] = Reward();
    return out;
}

}  // namespace GameDump
