#include "game/battle/EnemyManager.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/battle/GameControl.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"

void EnemyManager::AddRole(RoleBase* role) {
    if (role && std::find(_roleList.begin(), _roleList.end(), role) == _roleList.end()) _roleList.emplace_back(role);
}

float EnemyManager::Progress() const {
    const int total = DataManager::Instance().TotalEnemyCountByLevel();
    return std::clamp(static_cast<float>(_curDeadEnemy) / static_cast<float>(total + 1), 0.0f, 1.0f);
}

void EnemyManager::Dead(RoleBase* role, bool isPlayer, bool isPlayDeadSound) {
    if (!role || !GameControl::Instance || !GameControl::Instance->IsStart) return;
    auto it = std::find(_roleList.begin(), _roleList.end(), role);
    if (it == _roleList.end()) return;
    const bool isBoss = role->IsBoss;
    _roleList.erase(it);
    // Bodies stay on the field as ragdolls for a while.
    eng::Scene& scene = role->GetScene();
    if (role->FloorObj) scene.Destroy(role->FloorObj.Get(), 1);
    scene.Destroy(role->GetObject(), 8);
    _roleDestroyList.emplace_back(role);
    ++_curDeadEnemy;
    if (isBoss && isPlayDeadSound && AudioManager::Instance)
        AudioManager::Instance->PlayAudio(AudioPlayType::EnemyBeHitDead);
    EnemyDead.Emit(role, isPlayer);
}
