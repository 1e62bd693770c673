#pragma once
#include <string>

#include "game/core/Singleton.h"

// What one battle brought: the boss box's items, for the round's report.
class BattleStatistics : public Tarn::Singleton<BattleStatistics> {
public:
    void Reset();  // at every start of a round

    int ItemCount = 0;
    std::string ItemNames;   // the weapons' names joined by ","
    bool IsItemRewarded = false;  // doubled by a video
};
