#pragma once
#include <vector>

#include "game/bosses/BossConfigData.h"
#include "game/core/Singleton.h"

// The boss table: one row per boss, in file order. The last row is the gold level's boss; the
// others take turns on the boss levels.
class BossDataManager : public Tarn::Singleton<BossDataManager> {
public:
    void Init();
    // The boss of the current level.
    const BossConfigData& GetCurLevelBossData() const;
    // Which row a level's boss is.
    static int RowOfLevel(int level, bool isGoldLevel, int rowCount);

    std::vector<BossConfigData> ConfigDataList;
};
