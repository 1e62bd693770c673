#include "game/core/GameBoot.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AppPaths.h"
#include "engine/assets/TemplateArchive.h"
#include "engine/app/CommandLine.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Scene.h"
#include "game/battle/DuelGround.h"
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
#include "game/screens/LoadingView.h"

namespace GameBoot {

namespace {

nlohmann::json LivingEnemies() {
    nlohmann::json list = nlohmann::json::array();
    if (!GameControl::Instance || !GameControl::Instance->EnemyParentTrans) return list;
    for (auto& child : GameControl::Instance->EnemyParentTrans->Children()) {
        const RoleBase* role = child->GetComponent<RoleBase>();
        if (!role || role->IsDead || child->IsDestroyed()) continue;
        const eng::Vec3 at = child->Position();
        list.push_back({{"kind", EnemyTypeName(role->EnemyType)}, {"hp", role->Hp()}, {"position", {at.x, at.y}}});
    }
    return list;
}

nlohmann::json Projectiles() {
    nlohmann::json list = nlohmann::json::array();
    if (!Tarn::Singleton<WeaponManager>::Exists()) return list;
    for (auto& ref : WeaponManager::Instance().WeaponList()) {
        eng::Object* obj = ref.Get();
        if (!obj || obj->IsDestroyed()) continue;
        const auto* weapon = obj->GetComponent<WeaponBase>();
        const eng::Vec3 at = obj->Position();
        list.push_back({{"name", obj->Name()}, {"position", {at.x, at.y}}, {"flying", weapon && !weapon->IsAttack()}});
    }
    return list;
}

}  // namespace

bool Boot(eng::Scene& scene) {
    const auto file = scene.Get<eng::AppPaths>().dataDir / "scenes" / "Main.json";
    std::string error;
    const eng::Template* root = scene.Get<eng::TemplateArchive>().LoadFile(file, &error);
    if (!root) {
        spdlog::error("cannot start the game: {}", error);
        return false;
    }
    scene.Instantiate(*root);
    return true;
}

void BootDuel(eng::Scene& scene) {
    const eng::AppOptions* options = scene.Find<eng::AppOptions>();
    std::vector<EnemyType> kinds{EnemyType::Archer};
    if (options && !options->enemies.empty()) kinds = DuelGround::ParseKinds(options->enemies);
    auto* ground = scene.CreateObject("DuelGround")->AddComponent<DuelGround>();
    ground->Kinds = std::move(kinds);
    ground->EnemiesFight = options && options->fight;
    if (!Boot(scene)) throw std::runtime_error("the game's boot scene is missing or broken");
}

nlohmann::json Dump(eng::Scene& scene) {
    nlohmann::json out = nlohmann::json::object();
    const auto& scenes = Tarn::SceneMgr::Instance();
    out["scene"] = scenes.CurrentScene() ? Tarn::SceneName(scenes.CurrentScene()->SceneType()) : "LOADING";
    if (DuelGround::Instance && GameManager::Instance && GameManager::Instance->IsLoaded()) out["scene"] = "DUEL";
    if (Tarn::Singleton<DataManager>::Exists()) {
        const DataManager& data = DataManager::Instance();
        out["level"] = data.Level();
        out["gold"] = data.Gold();
        out["kills"] = {{"defeat", data.EnemyCountDefeat()}, {"headShot", data.EnemyCountHeatshot()}};
    }
    nlohmann::json screens = nlohmann::json::array();
    if (UIManager::Instance && UIManager::Instance->ContentParentTrans) {
        for (auto& child : UIManager::Instance->ContentParentTrans->Children())
            if (child->ActiveSelf() && !child->IsDestroyed()) screens.push_back(child->Name());
    }
    if (GameManager::Instance && GameManager::Instance->LoadingView &&
        GameManager::Instance->LoadingView->GetObject()->ActiveSelf())
        screens.push_back("LoadingView");
    out["screens"] = screens;
    out["timeScale"] = scene.GetClock().TimeScale();
    if (PlayerMgr::Exists() && PlayerMgr::Instance().PlayerContrl) {
        const PlayerControl& player = *PlayerMgr::Instance().PlayerContrl;
        const RoleBase* body = player.CasterRole.Get();
        out["player"] = {{"hp", body ? body->Hp() : 0}, {"maxHp", body ? body->MaxHp() : 0},
                         {"dead", player.IsDead()}, {"weapon", player.WeaponId()}};
    }
    out["enemies"] = LivingEnemies();
    out["projectiles"] = Projectiles();
    return out;
}

}  // namespace GameBoot
