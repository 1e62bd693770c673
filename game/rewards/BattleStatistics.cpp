/*
 * Clears the item record so that one round's items do not show up in the next report.
 */
#include "game/rewards/BattleStatistics.h"

void BattleStatistics::Reset() {
    ItemCount = 0;
    ItemNames.clear();
    IsItemRewarded = false;
}
