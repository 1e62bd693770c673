#pragma once
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "game/core/Singleton.h"

class RoleBase;

// The enemy side of a round. This part keeps the living enemies and records their deaths;
// the wave sequence that brings them comes with the waves.
class EnemyManager : public Tarn::Singleton<EnemyManager> {
public:
    const std::vector<eng::Ref<RoleBase>>& RoleList() const { return _roleList; }
    const std::vector<eng::Ref<RoleBase>>& RoleDestroyList() const { return _roleDestroyList; }
    int CurDeadEnemy() const { return _curDeadEnemy; }
    // Share of the level done, 0 to 1. The + 1 stands for the boss: 1 only once it is dead.
    float Progress() const;
    // The dragon fight is on: a death there lets the player skip the level.
    bool IsInSuperBoss() const { return _isInSuperBoss; }
    void SetInSuperBoss(bool isIn) { _isInSuperBoss = isIn; }

    // A body that has taken its place on the field.
    void AddRole(RoleBase* role);
    // Records a death once, from whatever killed it; isPlayer: the kill counts for the player.
    void Dead(RoleBase* role, bool isPlayer, bool isPlayDeadSound);

    // For an enemy standing in column 1 to 4 at local position pos: the angle in degrees between
    // the left and the direction to whoever stands in the column in front, negative when that
    // one stands higher; 360 when nobody does.
    float GetEnemyAngleInFront(eng::Vec3 pos) const;
    // Column k (0 to 4) of the band the enemies stand in, in the enemy parent.
    static float ColumnX(int k);

    // After a death is recorded: the body, and whether the player gets the kill.
    eng::Signal<RoleBase*, bool> EnemyDead;

private:
    std::vector<eng::Ref<RoleBase>> _roleList;
    std::vector<eng::Ref<RoleBase>> _roleDestroyList;
    int _curDeadEnemy = 0;
    bool _isInSuperBoss = false;
};
