#pragma once
#include "engine/scene/Signal.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyType.h"

// The player's lasting progress: level, gold, score, equipped ids and lifetime kill counters.
// Every change is saved at once, then told through the signals.
class DataManager : public Tarn::Singleton<DataManager> {
public:
    // The balance before the change and the amount asked for (a spend larger than the balance
    // still carries the whole amount).
    eng::Signal<int, int> GoldChanged;
    // The level now being played, after a completed one.
    eng::Signal<int> LevelChanged;

    void Init();

    int Level() const { return _level; }
    int Gold() const { return _gold; }
    int MaxScore() const { return _maxScore; }
    int CurScore() const { return _curScore; }
    int WeaponId() const { return _weaponId; }
    int ShieldId() const { return _shieldId; }
    int HelmetId() const { return _helmetId; }
    int EnemyCountDefeat() const { return _enemyCountDefeat; }
    int EnemyCountHeatshot() const { return _enemyCountHeatshot; }

    void ChangeGold(int gold);
    void ChangeLevel();
    void ChangeWeapon(int id);
    void ChangeHelmet(int id);
    void ChangeShield(int id);
    void AddEnemyCountDefeat();
    void AddEnemyCountEnemyCountHeatshot();
    // `type`: 3 head, 2 body, 1 any other part; `rate`: the current head-shot streak.
    void HitDeadAddGold(int type, int rate);

    int TotalEnemyCountByLevel() const;
    int GetCurThemeIndex() const;
    bool IsSuperBossLevel() const;
    float GetHitRate(EnemyType type) const;
    float AttackHitRateAdd(EnemyType type, float& hitRate) const;

private:
    int _level = 1;
    int _gold = 0;
    int _maxScore = 0;
    int _curScore = 0;
    int _weaponId = 1;
    int _shieldId = 0;
    int _helmetId = 0;
    int _enemyCountDefeat = 0;
    int _enemyCountHeatshot = 0;
};
