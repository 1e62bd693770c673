/*
 * Reads the boss table at Init and picks a row for the current level. MakeRow turns a parsed line
 * into a row and replaces an unusable Hp or Type, while a field that is not an integer throws out
 * through ReadRows. GetCurLevelBossData passes the level from DataManager to RowOfLevel, and falls
 * back to a default boss while the table is empty.
 */
#include "game/bosses/BossDataManager.h"

#include <spdlog/spdlog.h>

#include "game/core/ConfigTable.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerRules.h"

namespace {

BossConfigData MakeRow(const ConfigTable::Row& r) {
    BossConfigData row{ConfigTable::IntField(r, 0), ConfigTable::Field(r, 1), ConfigTable::IntField(r, 2),
                       static_cast<EnemyType>(ConfigTable::IntField(r, 3))};
    // A boss with no hit points could never fall, and one of no kind has no place to stand.
    if (row.Hp < 1) {
        spdlog::error("Config/boss: boss {} has Hp {}; it is used as 1", row.Id, row.Hp);
        row.Hp = 1;
    }
    const int type = static_cast<int>(row.Type);
    // Accepts the values from Archer to Fisherman inclusive; a kind added beyond either end
    // becomes an archer until these bounds move with it.
    if (type < static_cast<int>(EnemyType::Archer) || type > static_cast<int>(EnemyType::Fisherman)) {
        spdlog::error("Config/boss: boss {} has Type {}, not an enemy kind; it stands as an archer", row.Id, type);
        row.Type = EnemyType::Archer;
    }
    return row;
}

}  // namespace

void BossDataManager::Init() {
    const std::vector<std::string> columns{"Id", "Name", "Hp", "Type"};
    ConfigDataList = ConfigTable::ReadRows<BossConfigData>("Config/boss", "BOSS数据为空", columns, MakeRow);
}

int BossDataManager::RowOfLevel(int level, bool isGoldLevel, int rowCount) {
    // Also keeps the modulo below from dividing by zero when there is a single row. An empty table
    // gives 0 too, so the caller has to rule that out before indexing.
    if (rowCount <= 1) return 0;
    if (isGoldLevel) return rowCount - 1;
    // The last row stays out of the rotation. With 4 rows the cycle is 3: level 2 gives row 0,
    // level 4 row 2, and level 5 row 0 again.
    const int cycle = rowCount - 1;
    // Levels below 2 have no boss; asked anyway, they take the first row.
    return level < 2 ? 0 : (level - 2) % cycle;
}

const BossConfigData& BossDataManager::GetCurLevelBossData() const {
    // Static, so the returned reference outlives the call.
    static const BossConfigData none{};
    if (ConfigDataList.empty()) {
        spdlog::error("BOSS数据为空");
        return none;
    }
    const int level = DataManager::Instance().Level();
    const int row = RowOfLevel(level, DataManagerRules::IsGoldLevel(level), static_cast<int>(ConfigDataList.size()));
    return ConfigDataList[row];
}
