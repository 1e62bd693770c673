#include "game/battle/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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

float EnemyManager::ColumnX(int k) {
    constexpr float kLeft = -218, kRight = 722;
    const int step = static_cast<int>((kRight - kLeft) / 5);
    return static_cast<float>(static_cast<int>(kLeft + static_cast<float>(k * step)));
}

float EnemyManager::GetEnemyAngleInFront(eng::Vec3 pos) const {
    constexpr float kNobody = 360;
    int column = -1;
    for (int j = 1; j <= 4 && column < 0; ++j)
        if (std::abs(pos.x - ColumnX(j)) < 1) column = j;
    if (column < 0) return kNobody;
    const float frontX = ColumnX(column - 1);
    for (const eng::Ref<RoleBase>& role : _roleList) {
        if (!role || role->IsDestroyed()) continue;
        const eng::Vec3 at = role->GetObject()->LocalPosition();
        if (std::abs(at.x - frontX) >= 1) continue;
        const float vx = at.x - pos.x, vy = at.y - pos.y;
        const float length = std::sqrt(vx * vx + vy * vy);
        if (length == 0) return 0;
        const float a = std::acos(std::clamp(-vx / length, -1.0f, 1.0f)) * 180.0f / std::numbers::pi_v<float>;
        return vy > 0 ? -a : a;
    }
    return kNobody;
}
