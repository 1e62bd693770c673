#include "game/core/GameBoot.h"

#include <spdlog/spdlog.h>

#include "engine/assets/AppPaths.h"
#include "engine/assets/TemplateArchive.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/scene/Scene.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/core/DataManager.h"
#include "game/core/GameManager.h"
#include "game/enemies/CasterRole.h"
#include "game/core/SceneMgr.h"
#include "game/core/UIManager.h"
#include "game/screens/LoadingView.h"

namespace GameBoot {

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

nlohmann::json Dump(eng::Scene& scene) {
    nlohmann::json out = nlohmann::json::object();
    const auto& scenes = Tarn::SceneMgr::Instance();
    out["scene"] = scenes.CurrentScene() ? Tarn::SceneName(scenes.CurrentScene()->SceneType()) : "LOADING";
    if (Tarn::Singleton<DataManager>::Exists()) {
        const DataManager& data = DataManager::Instance();
        out["level"] = data.Level();
        out["gold"] = data.Gold();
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
    // The battle fills these in: living enemies and projectiles.
    out["enemies"] = nlohmann::json::array();
    out["projectiles"] = nlohmann::json::array();
    return out;
}

}  // namespace GameBoot
