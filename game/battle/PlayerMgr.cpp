/*
 * Owns the player's character: builds it from a skin template, places and scales it for the menu
 * or the battle, and dresses it. Init must come first, as it loads the templates, the parent and
 * the saved skin that CreatePlayer uses. Each rebuild goes through Reset, so _player and
 * PlayerContrl change together and pointers taken from them earlier must not be kept. _isInGame
 * decides where a new character stands.
 */
#include "game/battle/PlayerMgr.h"

#include <algorithm>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/scene/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/audio/AudioManager.h"
#include "game/battle/PlayerControl.h"
#include "game/core/ArchiveManager.h"
#include "game/core/DataManager.h"
#include "game/core/GameEnv.h"
#include "game/enemies/CasterRole.h"
#include "game/layout/AdjustScreenControl.h"

void PlayerMgr::Init(eng::Object* parentTrans) {
    _parenTransform = parentTrans;
    _isInGame = false;
    // Both places keep their distance from the bottom-left corner of a wider or taller screen.
    if (AdjustScreenControl* fit = AdjustScreenControl::Instance()) {
        // With half offsets of 100 and 0 the menu x moves from -611 to -711. The sum starts from
        // the constants, so calling Init again doesn't add up.
        const eng::Vec3 shift{-fit->OffsetWidthHalf(), -fit->OffsetHeightHalf(), 0};
        _leaveGamePos = eng::Vec3{-611, -180, 0} + shift;
        _inGamePos = eng::Vec3{-685, -233, 0} + shift;
    }
    for (int i = 0; i < 3; ++i) {
        const std::string name = "PlayerCaster" + std::to_string(i);
        // A missing template is logged and stays null, and CreatePlayer then fails for that skin
        // alone.
        _prefabPlayerObjList[i] = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(name) : nullptr;
        if (!_prefabPlayerObjList[i]) spdlog::error("角色模板不存在：{}", name);
    }
    _skinId = GameEnv::GetInt("PlayerSkinId", 0);
    CreatePlayer(-1);
}

const eng::Template* PlayerMgr::SkinTemplate(int skinId) const {
    if (skinId < 0 || skinId >= static_cast<int>(_prefabPlayerObjList.size())) return nullptr;
    return _prefabPlayerObjList[skinId];
}

void PlayerMgr::Reset() {
    if (_player) GameEnv::CurrentScene().Destroy(_player.Get());
    _player.Reset();
    PlayerContrl.Reset();
}

void PlayerMgr::CreatePlayer(int skinId) {
    // Runs before the template lookup, so an unknown skin leaves no character at all.
    Reset();
    if (skinId < 0) skinId = _skinId;
    const eng::Template* tmpl = SkinTemplate(skinId);
    if (!tmpl) {
        spdlog::error("没有皮肤 {} 的角色模板", skinId);
        return;
    }
    eng::Object* player = GameEnv::CurrentScene().Instantiate(*tmpl, _parenTransform.Get());
    player->SetName("Player");
    player->SetLocalPosition(_isInGame ? _inGamePos : _leaveGamePos);
    const float scale = _isInGame ? kBattleScale : kMenuScale;
    player->SetLocalScale({scale, scale, scale});
    _player = player;
    PlayerContrl = player->GetComponent<PlayerControl>();
    if (!PlayerContrl) {
        spdlog::error("角色模板 {} 没有 PlayerControl", skinId);
        return;
    }
    const DataManager& data = DataManager::Instance();
    PlayerContrl->SetEquipment(data.WeaponId(), data.HelmetId(), data.ShieldId());
}

// Without a character the flag stays as it was too. ScalePlayer alone plays the same half-second
// move but leaves the flag, so the next CreatePlayer still uses the old place.
void PlayerMgr::EnterOrExitGame(bool isEnter) {
    if (!_player) return;
    _isInGame = isEnter;
    ScalePlayer(isEnter);
}

void PlayerMgr::ScalePlayer(bool isEnter) {
    if (!_player) return;
    eng::DoScale(_player.Get(), isEnter ? kBattleScale : kMenuScale, 0.5f);
    eng::DoLocalMove(_player.Get(), isEnter ? _inGamePos : _leaveGamePos, 0.5f);
}

// With {0, 2} owned, 0 leads to 2, 2 wraps to 0, and 1, which isn't owned, gives 0. An empty list
// gives 0.
int PlayerMgr::NextSkin(const std::vector<int>& owned, int current) {
    if (owned.empty()) return 0;
    auto it = std::find(owned.begin(), owned.end(), current);
    if (it == owned.end() || ++it == owned.end()) return owned.front();
    return *it;
}

void PlayerMgr::ChangeSkin(int skinId) {
    // Every player owns the first skin; the others come with the starter packs.
    if (skinId < 0) skinId = NextSkin({0}, _skinId);
    // Stored before CreatePlayer(-1), which reads it.
    _skinId = skinId;
    GameEnv::SetInt("PlayerSkinId", _skinId);
    CreatePlayer(-1);
    if (_player) {
        // Changing the skin shows the character at the menu place, even if _isInGame made
        // CreatePlayer use the battle one.
        _player->SetLocalPosition(_leaveGamePos);
        _player->SetLocalScale({kMenuScale, kMenuScale, kMenuScale});
    }
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SwitchWeapon);
}

// Leaves _skinId and the saved value alone, so the next CreatePlayer(-1) brings back the chosen
// skin. The trial equipment replaces what CreatePlayer has just put on.
void PlayerMgr::SkinOnTrial(int skinId, int weaponId, int helmetId, int shieldId) {
    CreatePlayer(skinId);
    if (PlayerContrl) PlayerContrl->SetEquipment(weaponId, helmetId, shieldId);
}

eng::Object* PlayerMgr::CreatePlayerOnTrial(int skinId, int weaponId, int helmetId, int shieldId) {
    const eng::Template* tmpl = SkinTemplate(skinId);
    if (!tmpl) return nullptr;
    eng::Scene& scene = GameEnv::CurrentScene();
    eng::Object* figure = scene.Instantiate(*tmpl);
    figure->SetName("Player");
    if (auto* control = figure->GetComponent<PlayerControl>()) {
        // Dressing needs both components, so it comes before they are destroyed. The figure isn't
        // stored here: Reset won't remove it, and the caller has to.
        control->SetEquipment(weaponId, helmetId, shieldId);
        scene.Destroy(control);
    }
    if (auto* role = figure->GetComponent<CasterRole>()) scene.Destroy(role);
    return figure;
}
