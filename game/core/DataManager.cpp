/*
 * Reads the player's saved progress into memory once, then keeps memory and the save in step as
 * play changes it. Init has to run first: before it the fields hold their starting defaults, and a
 * change would save a number worked out from those over the real one. A change sets the field,
 * writes it to the store and only then tells whoever is concerned: signal listeners, the character
 * in the scene, sound, leaderboard or statistics. The queries at the end pass the level to
 * DataManagerRules.
 */
#include "game/core/DataManager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/audio/AudioManager.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/bosses/BossDataManager.h"
#include "game/core/DataManagerRules.h"
#include "game/core/GameEnv.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/StatsManager.h"

namespace {

// The character wears what is equipped at once, in the menus too.
PlayerControl* CurrentPlayer() { return PlayerMgr::Exists() ? PlayerMgr::Instance().PlayerContrl.Get() : nullptr; }

// A saved number outside its range is logged and read as `outside` (or clamped when that
// is not given): a damaged or edited save never reaches the rules unchecked.
int ReadInRange(const char* key, int fallback, int lo, int hi, std::optional<int> outside = std::nullopt) {
    const int saved = GameEnv::GetInt(key, fallback);
    if (saved >= lo && saved <= hi) return saved;
    // With no `outside`, a saved level of 0 is clamped to 1. With `outside` 0, helmet 9 in a list
    // of 5 reads as 0, not as 5. The save itself is left as it was.
    const int value = outside ? *outside : std::clamp(saved, lo, hi);
    spdlog::warn("saved \"{}\" {} is outside {} to {}; it is read as {}", key, saved, lo, hi, value);
    return value;
}

// An equipped id outside its list is put back to the default and saved so.
int ReadEquipped(const char* key, int fallback, int lo, int hi) {
    const int saved = GameEnv::GetInt(key, fallback);
    const int value = ReadInRange(key, fallback, lo, hi, fallback);
    // The two differ only when the saved id was out of range, so a good id costs no write.
    if (value != saved) GameEnv::SetInt(key, value);
    return value;
}

// Callers add in long long first, so the sum cannot overflow before it is clamped: 2147483647 + 1
// stays 2147483647, and 30 - 50 becomes 0.
int Saturated(long long value, int lo = 0, int hi = INT32_MAX) {
    return static_cast<int>(std::clamp<long long>(value, lo, hi));
}

}  // namespace

void DataManager::Init() {
    // The catalogue comes first because its list sizes are the upper limits for the equipped ids
    // below. An exception from here ends Init and is caught in GameManager::Awake, which stops the
    // start.
    EquipmentDataManager& catalogue = EquipmentDataManager::Instance();
    catalogue.Init();
    BossDataManager::Instance().Init();

    _level = ReadInRange("Level", 1, 1, DataManagerRules::kMaxLevel);
    _gold = ReadInRange("Gold", 0, 0, INT32_MAX);
    _maxScore = ReadInRange("MaxScore", 0, 0, INT32_MAX);
    _curScore = _maxScore;

    // With an empty list the range would be 1 to 0, and even the default weapon 1 would be logged
    // as outside it.
    const int weapons = std::max(1, static_cast<int>(catalogue.WeaponSaveData.DataList.size()));
    _weaponId = ReadEquipped("EquipedWeaponId", 1, 1, weapons);
    // A catalogue that shrank takes the piece off rather than point past its end.
    _shieldId = ReadEquipped("EquipedShieldId", 0, 0, catalogue.TotalShieldCount);
    _helmetId = ReadEquipped("EquipedHelmetId", 0, 0, catalogue.TotalHelmetCount);

    _enemyCountDefeat = ReadInRange("EnemyCountDefeat", 0, 0, INT32_MAX);
    _enemyCountHeatshot = ReadInRange("EnemyCountHeatshot", 0, 0, INT32_MAX);
}

// A negative amount spends. Nothing is refused: with 30 held, -50 leaves 0 and emits (30, -50), so
// a caller that must refuse has to compare with Gold() first.
void DataManager::ChangeGold(int gold) {
    const int oldGold = _gold;
    _gold = Saturated(static_cast<long long>(oldGold) + gold);
    GameEnv::SetInt("Gold", _gold);
    GoldChanged.Emit(oldGold, gold);
}

void DataManager::ChangeLevel() {
    // At kMaxLevel the level stays put, yet the reports and the signal below still go out.
    _level = Saturated(static_cast<long long>(_level) + 1, 1, DataManagerRules::kMaxLevel);
    GameEnv::SetInt("Level", _level);
    if (LeaderboardManager::Instance) LeaderboardManager::Instance->ReportScore(LeaderboardManager::LevelBoardId(), _level);
    // Padded to three digits: 7 gives Level007, 1234 gives Level1234. The lowest level reached
    // here is 2, so GameManager::RecordLevelOne logs Level001.
    StatsManager::Instance().LogEvent(fmt::format("Level{:03d}", _level));
    StatsManager::Instance().LogEventSocial("level_complete", {{"level", std::to_string(_level)}});
    LevelChanged.Emit(_level);
}

// The id is stored as given; its range is checked only when Init reads it back.
void DataManager::ChangeWeapon(int id) {
    _weaponId = id;
    GameEnv::SetInt("EquipedWeaponId", id);
    if (PlayerControl* player = CurrentPlayer()) player->SetWeapon(id);
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SwitchWeapon);
}

void DataManager::ChangeHelmet(int id) {
    _helmetId = id;
    GameEnv::SetInt("EquipedHelmetId", id);
    if (PlayerControl* player = CurrentPlayer()) player->SetHelmet(id);
    // Id 0 means nothing is worn, so taking the helmet off makes no sound.
    if (id > 0 && AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SwitchWeapon);
}

void DataManager::ChangeShield(int id) {
    _shieldId = id;
    GameEnv::SetInt("EquipedShieldId", id);
    if (PlayerControl* player = CurrentPlayer()) player->SetShield(id);
    if (id > 0 && AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SwitchWeapon);
}

void DataManager::AddEnemyCountDefeat() {
    _enemyCountDefeat = Saturated(static_cast<long long>(_enemyCountDefeat) + 1);
    GameEnv::SetInt("EnemyCountDefeat", _enemyCountDefeat);
}

// Call this alone for a head-shot kill; calling AddEnemyCountDefeat as well would count the kill
// twice.
void DataManager::AddEnemyCountEnemyCountHeatshot() {
    _enemyCountHeatshot = Saturated(static_cast<long long>(_enemyCountHeatshot) + 1);
    GameEnv::SetInt("EnemyCountHeatshot", _enemyCountHeatshot);
    AddEnemyCountDefeat();  // a head-shot kill counts in both
}

// Levels 6, 11, 16 and so on pay nothing here. Elsewhere a head hit with a streak of 4 and helmet
// 4 worn pays 5 * 4 * 2 = 40; a body hit with the same helmet pays 4, whatever the streak.
void DataManager::HitDeadAddGold(int type, int rate) {
    if (DataManagerRules::IsGoldLevel(_level)) return;
    ChangeGold(DataManagerRules::KillGold(type, rate, _helmetId == 4));
}

int DataManager::TotalEnemyCountByLevel() const { return DataManagerRules::TotalEnemyCountByLevel(_level); }
int DataManager::GetCurThemeIndex() const { return DataManagerRules::ThemeIndex(_level); }
bool DataManager::IsSuperBossLevel() const { return DataManagerRules::IsSuperBossLevel(_level); }
float DataManager::GetHitRate(EnemyType) const { return DataManagerRules::HitRate(_level); }

// Raises the caller's own variable as well as returning it, so repeated calls add up: 50, 55, 60,
// then no further.
float DataManager::AttackHitRateAdd(EnemyType, float& hitRate) const {
    hitRate = DataManagerRules::AttackHitRateAdd(hitRate);
    return hitRate;
}
