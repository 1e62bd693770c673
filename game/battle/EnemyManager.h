#pragma once
#include <string>
#include <vector>

#include "engine/scene/Math.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Signal.h"
#include "engine/time/Routine.h"
#include "game/bosses/BossConfigData.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyType.h"

class RoleBase;
namespace eng {
class Object;
}

// The enemy side of a round: the wave sequence that brings the level's enemies at a
// quickening pace (never more than four standing), their places in five columns, the deaths,
// and the boss that follows the last of them. Coordinates are local to the enemy parent.
class EnemyManager : public Tarn::Singleton<EnemyManager> {
public:
    static constexpr int kColumnCount = 5;
    static constexpr int kRoomLimit = 4;
    static constexpr int kMaxDraws = 1000;

    eng::Vec3 SwordmanStartPos{1092, -221, 0};
    // The strike line: a sword's reach in front of the player, whose feet are at x -685 in the
    // world while this parent stands 250 to the right.
    eng::Vec3 SwordmanFinalPos{-830, -580, 0};

    void Init(eng::Object* trans);
    // The wave sequence; the round controller runs it as one of its timed sequences.
    eng::Routine StartGame(bool isReset);
    // Records a death once, from whatever killed it; isPlayer: the kill counts for the player.
    void Dead(RoleBase* role, bool isPlayer, bool isPlayDeadSound);
    // Brings in the level's boss.
    void EnterBossStatus();
    void EnterBossStatus(const BossConfigData& boss);
    void GameFailAction();
    void Reset();

    // A body that has taken its place on the field (the practice ground's stand-ins).
    void AddRole(RoleBase* role);

    eng::Vec3 GenerateEnemyPos(EnemyType type);
    eng::Vec3 GetFlickerEnemyPos(float x);
    void JudgeDeadXIndex(float x);
    int GetEnemyPosIndexByPos(float x) const;
    float GetBowRiderPosY();
    // Degrees toward the enemy one column nearer the player (negative: it stands higher);
    // 360 when nobody stands there.
    float GetEnemyAngleInFront(eng::Vec3 pos) const;

    const std::vector<eng::Ref<RoleBase>>& RoleList() const { return _roleList; }
    const std::vector<eng::Ref<RoleBase>>& RoleDestroyList() const { return _roleDestroyList; }
    int CurDeadEnemy() const { return _curDeadEnemy; }
    int TotalEnemy() const { return _totalEnemy; }
    bool IsCreateEnd() const { return _isCreateEnd; }
    // Share of the level done, 0 to 1. The + 1 stands for the boss: 1 only once it is dead.
    float Progress() const;
    bool IsGoldLevel() const;
    // The dragon fight is on: a death there lets the player skip the level.
    bool IsInSuperBoss() const { return _isInSuperBoss; }
    void SetInSuperBoss(bool isIn) { _isInSuperBoss = isIn; }
    // Column k (0 to 4) of the band the enemies stand in, in the enemy parent; the band is
    // not fitted to the screen.
    static float ColumnX(int k);
    const std::vector<int>& OccupiedColumns() const { return _recordXIndexList; }

    static bool IsSpecialEnemyQueue(EnemyType type);
    static bool IsCanOwnApple(EnemyType type);
    // The pause after creating the i-th enemy.
    static float WaitAfter(int index);

    // After a death is recorded: the body, and whether the player gets the kill.
    eng::Signal<RoleBase*, bool> EnemyDead;

private:
    int AliveCount() const;
    static bool IsRoundOn();
    void CreateEnd();
    eng::Routine CreateGroup(int index, EnemyType type);
    void DoCreateEnemy(int index, EnemyType type);
    void GiveApple(RoleBase* role, EnemyType type);
    eng::Vec3 GetRandomPos();
    eng::Vec3 GetSwordmanShieldHigherPos();
    void FreeColumnOf(const RoleBase& role);
    void AllDeadAction(bool isBoss, eng::Vec3 bossPos);
    void Record(int column) { _recordXIndexList.push_back(column); }

    eng::Ref<eng::Object> _parentTrans;
    std::vector<eng::Ref<RoleBase>> _roleList;
    std::vector<eng::Ref<RoleBase>> _roleDestroyList;
    // The lowest and highest standing height.
    static constexpr float kMinY = -53, kMaxY = 263;
    std::vector<int> _recordXIndexList;
    bool _isCreateEnd = false;
    int _totalEnemy = 0;
    int _curDeadEnemy = 0;
    bool _isInSuperBoss = false;
    eng::Vec3 _enemyScale{0.35f, 0.35f, 0.35f};
    float _bowRiderPosYArray[4] = {-92, 28, 148, 268};
    std::vector<int> _bowRiderPosUseIndex;
};
