#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// The level and accuracy rules, as pure functions of the level, so that every part asks one place.
namespace DataManagerRules {

// The saved progress is read back within these; the level stops at the top.
inline constexpr int kMaxLevel = 999999;

// Regular enemies: the whole part of L^0.8 + 2, in single precision.
inline int TotalEnemyCountByLevel(int level) {
    return static_cast<int>(std::pow(static_cast<float>(level), 0.8f) + 2.0f);
}
// Theme 1 to 3: five levels each, repeating every fifteen.
inline int ThemeIndex(int level) { return static_cast<int>(((static_cast<long long>(level) - 1) % 15 + 15) % 15 / 5 + 1); }
// Gold levels are one more than a multiple of five, from 6 on.
inline bool IsGoldLevel(int level) { return level > 1 && (level - 1) % 5 == 0; }
inline bool IsSuperBossLevel(int level) { return level >= 80 && level % 5 == 0; }
inline bool HasBoss(int level) { return level >= 2; }
inline float HitRate(int level) { return std::min(static_cast<float>(level) * 0.4f + 10.0f, 30.0f); }
inline float AttackHitRateAdd(float hitRate) { return std::min(hitRate + 5.0f, 60.0f); }
// Gold for a kill: 5 for a head (times the streak when it is 1 or more), 2 otherwise; doubled by the gold helmet.
inline int KillGold(int hitType, int streak, bool goldHelmet) {
    const int base = hitType == 3 ? 5 : 2;
    const long long multiplier = hitType == 3 && streak >= 1 ? streak : 1;
    return static_cast<int>(std::min<long long>(base * multiplier * (goldHelmet ? 2 : 1), 1 << 30));
}

}  // namespace DataManagerRules
