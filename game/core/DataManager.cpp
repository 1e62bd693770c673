#include "game/core/DataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>

#include "game/audio/AudioManager.h"
#include "game/core/DataManagerRules.h"
#include "game/core/GameEnv.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/screens/StartView.h"
#include "game/services/LeaderboardManager.h"
#include "game/services/StatsManager.h"

void DataManager::Init() {
    EquipmentDataManager::Instance().Init();

    _level = GameEnv::GetInt("Level", 1);
    _gold = GameEnv::GetInt("Gold", 0);
    _maxScore = GameEnv::GetInt("MaxScore", 0);
    _curScore = _maxScore;

    _weaponId = GameEnv::GetInt("EquipedWeaponId", 1);
    _shieldId = GameEnv::GetInt("EquipedShieldId", 0);
    _helmetId = GameEnv::GetInt("EquipedHelmetId", 0);
    // A catalogue that shrank takes the piece off rather than point past its end.
    if (_shieldId > EquipmentDataManager::Instance().TotalShieldCount) {
        _shieldId = 0;
        GameEnv::SetInt("EquipedShieldId", 0);
    }
    if (_helmetId > EquipmentDataManager::Instance().TotalHelmetCount) {
        _helmetId = 0;
        GameEnv::SetInt("EquipedHelmetId", 0);
    }

    _enemyCountDefeat = GameEnv::GetInt("EnemyCountDefeat", 0);
    _enemyCountHeatshot = GameEnv::GetInt("EnemyCountHeatshot", 0);
}

void DataManager::ChangeGold(int gold) {
    const int oldGold = _gold;
    const long long sum = static_cast<long long>(oldGold) + gold;
    _gold = static_cast<int>(std::clamp<long long>(sum, 0, INT32_MAX));
    GameEnv::SetInt("Gold", _gold);
    if (StartView::Instance) StartView::Instance->RefreshGold(oldGold, gold);
}

void DataManager::ChangeLevel() {
    _level += 1;
    GameEnv::SetInt("Level", _level);
    if (LeaderboardManager::Instance) LeaderboardManager::Instance->ReportScore(LeaderboardManager::LevelBoardId(), _level);
    StatsManager::Instance().LogEvent(fmt::format("Level{:03d}", _level));
    StatsManager::Instance().LogEventSocial("level_complete", {{"level", std::to_string(_level)}});
}

void DataManager::ChangeWeapon(int id) {
    _weaponId = id;
    GameEnv::SetInt("EquipedWeaponId", id);
    if (AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SwitchWeapon);
}

void DataManager::ChangeHelmet(int id) {
    _helmetId = id;
    GameEnv::SetInt("EquipedHelmetId", id);
    if (id > 0 && AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SwitchWeapon);
}

void DataManager::ChangeShield(int id) {
    _shieldId = id;
    GameEnv::SetInt("EquipedShieldId", id);
    if (id > 0 && AudioManager::Instance) AudioManager::Instance->PlayAudio(AudioPlayType::SwitchWeapon);
}

void DataManager::AddEnemyCountDefeat() {
    _enemyCountDefeat += 1;
    GameEnv::SetInt("EnemyCountDefeat", _enemyCountDefeat);
}

void DataManager::AddEnemyCountEnemyCountHeatshot() {
    _enemyCountHeatshot += 1;
    GameEnv::SetInt("EnemyCountHeatshot", _enemyCountHeatshot);
    AddEnemyCountDefeat();  // a head-shot kill counts in both
}

void DataManager::HitDeadAddGold(int type, int rate) {
    if (DataManagerRules::IsGoldLevel(_level)) return;
    ChangeGold(DataManagerRules::KillGold(type, rate, _helmetId == 4));
}

int DataManager::TotalEnemyCountByLevel() const { return DataManagerRules::TotalEnemyCountByLevel(_level); }
int DataManager::GetCurThemeIndex() const { return DataManagerRules::ThemeIndex(_level); }
bool DataManager::IsSuperBossLevel() const { return DataManagerRules::IsSuperBossLevel(_level); }
float DataManager::GetHitRate(EnemyType) const { return DataManagerRules::HitRate(_level); }

float DataManager::AttackHitRateAdd(EnemyType, float& hitRate) const {
    hitRate = DataManagerRules::AttackHitRateAdd(hitRate);
    return hitRate;
}
