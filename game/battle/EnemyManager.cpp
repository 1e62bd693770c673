/*
 * Runs the enemies of a round, from the first one created to the death of the boss. Init comes
 * first; then StartGame clears the field and creates enemies singly or in groups of four, entering
 * them in _roleList and giving them places. Dead moves a fallen one to _roleDestroyList, frees its
 * column and raises _curDeadEnemy. Once _isCreateEnd is set and nobody is alive, AllDeadAction
 * wins the level or brings in the boss, whose death passes through Dead again. _curDeadEnemy
 * survives Reset, which lets a revived round resume where it stopped.
 */
#include "game/battle/EnemyManager.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioManager.h"
#include "game/backdrop/BgControl.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/bosses/BossDataManager.h"
#include "game/core/ArchiveManager.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerRules.h"
#include "game/core/GameEnv.h"
#include "game/enemies/RoleBase.h"
#include "game/enemies/RoleControlBase.h"
#include "game/enemies/SwordmanShieldHigherControl.h"
#include "game/layout/AdjustScreenControl.h"
#include "game/screens/PlayView.h"
#include "game/screens/StartView.h"

namespace {

// A cap, not a fixed count: a gold level listed with 22 enemies brings 15, one listed with 9
// brings 9.
constexpr int kGoldLevelMaxEnemies = 15;

// An entry can outlast its object, so a set reference alone does not prove that the enemy is
// there.
bool IsLive(const eng::Ref<RoleBase>& role) { return role && !role->GetObject()->IsDestroyed(); }

}  // namespace

void EnemyManager::Init(eng::Object* trans) {
    EnemyFactory::Instance().Init(trans);
    _parentTrans = trans;
    // The walkers' start moves right and down and the strike line moves left by the fit's offsets;
    // without a fit the header's values stay.
    if (const AdjustScreenControl* fit = AdjustScreenControl::Instance()) {
        SwordmanStartPos.x += fit->OffsetWidthHalf();
        SwordmanStartPos.y -= fit->OffsetHeightHalf();
        SwordmanFinalPos.x -= fit->OffsetWidthHalf();
    }
}

// The step is 940 / 5 = 188, so columns 0 to 4 stand at x -218, -30, 158, 346 and 534; kRight
// bounds the band and is not a column itself. Lower columns are nearer the player.
float EnemyManager::ColumnX(int k) {
    constexpr float kLeft = -218, kRight = 722;
    const int step = static_cast<int>((kRight - kLeft) / kColumnCount);
    return static_cast<float>(static_cast<int>(kLeft + static_cast<float>(k * step)));
}

// With 10 enemies the tenth death gives 10 / 11, about 0.91, and one more makes it 1. The + 1 also
// keeps the divisor above zero while _totalEnemy is still 0.
float EnemyManager::Progress() const {
    return std::clamp(static_cast<float>(_curDeadEnemy) / static_cast<float>(_totalEnemy + 1), 0.0f, 1.0f);
}

bool EnemyManager::IsGoldLevel() const {
    return DataManagerRules::IsGoldLevel(DataManager::Instance().Level());
}

// Compares enum values, so it depends on the order in EnemyType: a kind inserted between BowRider
// and Fisherman would come in groups too.
bool EnemyManager::IsSpecialEnemyQueue(EnemyType type) {
    const int k = static_cast<int>(type);
    return k >= static_cast<int>(EnemyType::BowRider) && k <= static_cast<int>(EnemyType::Fisherman);
}

// Also a range over the enum order, both ends included.
bool EnemyManager::IsCanOwnApple(EnemyType type) {
    const int k = static_cast<int>(type);
    return k >= static_cast<int>(EnemyType::Archer) && k <= static_cast<int>(EnemyType::FireballFlicker);
}

// Enemies 0 to 3 are followed by 4.0, 3.6, 3.2 and 2.8 seconds; index 4 would give 2.4, so from
// there on the floor of 2.5 holds.
float EnemyManager::WaitAfter(int index) { return std::max(4.0f - 0.4f * static_cast<float>(index), 2.5f); }

// Bodies in _roleDestroyList are not counted, though their objects stay on the field for seconds.
int EnemyManager::AliveCount() const {
    return static_cast<int>(std::count_if(_roleList.begin(), _roleList.end(), IsLive));
}

// With isReset the level starts at its first enemy. Without it _curDeadEnemy is kept: after 6
// deaths the sequence goes on at index 6, and enemies that were standing are removed by Reset and
// replaced by new draws.
eng::Routine EnemyManager::StartGame(bool isReset) {
    Reset();
    _isCreateEnd = false;
    EnemyFactory::Instance().ConfirmGenerate();
    const bool gold = IsGoldLevel();
    _totalEnemy = DataManager::Instance().TotalEnemyCountByLevel();
    if (gold) _totalEnemy = std::min(_totalEnemy, kGoldLevelMaxEnemies);
    if (isReset) _curDeadEnemy = 0;
    // Revived during the boss fight: the boss comes back at once.
    if (_curDeadEnemy >= _totalEnemy) {
        EnterBossStatus();
        // No wave runs on this path, so the flag is set here; without it Dead would not act on the
        // boss's death.
        _isCreateEnd = true;
        co_return;
    }
    // The index is also the ordinal that bounds the draw of the kind, so a resumed level draws
    // from as many rows as it had reached. Gold levels skip the wait for room below and are paced
    // by time alone.
    for (int i = _curDeadEnemy; i < _totalEnemy; ++i) {
        const EnemyType type = EnemyFactory::Instance().GetEnemyCreateType(i);
        if (IsSpecialEnemyQueue(type)) {
            co_await CreateGroup(i, type);
            // A group uses four places, and the loop's own ++i adds the fourth: a group at i = 4
            // is followed by enemy 8.
            i += 3;
            // After a final group there is nothing to hold back, so creation ends at once and the
            // last death reports the end.
            if (i + 1 < _totalEnemy) co_await eng::WaitWhile([this] { return AliveCount() > 0; });
            if (!IsRoundOn()) co_return;
            continue;
        }
        DoCreateEnemy(i, type);
        // The level's first enemy must fall before the second comes; never more than four stand.
        if (!gold) co_await eng::WaitWhile([this, i] { return (i == 0 && AliveCount() > 0) || AliveCount() >= kRoomLimit; });
        if (i < _totalEnemy - 1) co_await eng::WaitSeconds(WaitAfter(i));
        // The round may have ended during the waits; going on would put enemies on a field that is
        // already decided.
        if (!IsRoundOn()) co_return;
    }
    CreateEnd();
}

bool EnemyManager::IsRoundOn() { return GameControl::Instance && GameControl::Instance->IsStart; }

void EnemyManager::CreateEnd() {
    _isCreateEnd = true;
    // The last one may have fallen in the frame it came: nobody is left to report the end.
    if (IsRoundOn() && AliveCount() == 0) AllDeadAction(false, {});
}

// Nobody stands once the first wait ends, so column and height entries still recorded are stale
// and are dropped. The four come one second apart and share the same index.
eng::Routine EnemyManager::CreateGroup(int index, EnemyType type) {
    co_await eng::WaitWhile([this] { return AliveCount() > 0; });
    if (type == EnemyType::BowRider) _bowRiderPosUseIndex.clear();
    _recordXIndexList.clear();
    for (int n = 0; n < kRoomLimit; ++n) {
        DoCreateEnemy(index, type);
        if (n < kRoomLimit - 1) co_await eng::WaitSeconds(1);
    }
}

void EnemyManager::DoCreateEnemy(int index, EnemyType type) {
    eng::Object* enemy = EnemyFactory::Instance().CreateEnemy(index, type);
    if (!enemy) {
        spdlog::error("enemy {} could not be created", EnemyTypeName(type));
        return;
    }
    auto* role = enemy->GetComponent<RoleBase>();
    if (role) _roleList.emplace_back(role);  // before placing, so placement sees it
    // GetSwordmanShieldHigherPos takes the last entry of _roleList for the enemy being placed, so
    // nothing may be appended between that entry and this call.
    enemy->SetLocalPosition(GenerateEnemyPos(type));
    enemy->SetLocalScale(_enemyScale);
    if (role) GiveApple(role, type);
}

void EnemyManager::GiveApple(RoleBase* role, EnemyType type) {
    eng::Object* apple = role->AppleObj.Get();
    if (!apple) return;
    eng::Random& random = GameEnv::GameplayRandom();
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get();
    // The chance is drawn only when the kind may carry an apple and the player is hurt. Range
    // leaves out its upper bound for integers, as the column draw relies on, so 0 to 30 pass: 31
    // in 100.
    const bool show = IsCanOwnApple(type) && player && !player->IsFullHp() && random.Range(0, 100) <= 30;
    apple->SetActive(show);
    if (!show) return;
    eng::Object* anchor = random.Range(0, 100) < 50 ? role->ApplePosTrans1.Get() : role->ApplePosTrans2.Get();
    if (anchor) apple->SetParent(anchor, false);
    // Zeroed after the change of parent, so the apple sits exactly on the anchor whatever offset
    // it had before.
    apple->SetLocalPosition({});
    apple->SetLocalEulerAngles({});
    if (auto* body = apple->GetComponent<eng::RigidBody2D>()) {
        // A kinematic body is not moved by gravity or forces; the apples of the other kinds are
        // simulated.
        const bool walks = type == EnemyType::Swordman || type == EnemyType::SwordmanShield;
        body->SetBodyType(walks ? eng::BodyType::Kinematic : eng::BodyType::Dynamic);
    }
}

// While the attack guide shows, the place is fixed and no column is recorded. Otherwise walkers
// and riders start to the right of the columns and hold none; only GetRandomPos and
// GetSwordmanShieldHigherPos record one.
eng::Vec3 EnemyManager::GenerateEnemyPos(EnemyType type) {
    if (GameControl::Instance && GameControl::Instance->IsShowGuideAttack()) return {600, 130, 0};
    eng::Random& random = GameEnv::GameplayRandom();
    switch (type) {
    case EnemyType::Swordman:
    case EnemyType::SwordmanShield:
    case EnemyType::Wolfman: return SwordmanStartPos;
    case EnemyType::SwordmanGold:
    case EnemyType::Zombie: return {SwordmanStartPos.x, random.Range(kMinY, kMaxY), 0};
    case EnemyType::SwordmanShieldHigher: return GetSwordmanShieldHigherPos();
    case EnemyType::BowRider: return {SwordmanStartPos.x, GetBowRiderPosY(), 0};
    default: return GetRandomPos();
    }
}

eng::Vec3 EnemyManager::GetRandomPos() {
    eng::Random& random = GameEnv::GameplayRandom();
    int column = 0;
    bool free = false;
    // When all five columns are held, the loop gives up after kMaxDraws and the last draw is used
    // anyway. The column is then recorded twice and stays held until both entries are removed.
    for (int tries = 0; tries < kMaxDraws && !free; ++tries) {
        column = random.Range(0, kColumnCount);
        free = std::find(_recordXIndexList.begin(), _recordXIndexList.end(), column) == _recordXIndexList.end();
    }
    if (!free) spdlog::info("超了，完全随机");
    Record(column);
    return {ColumnX(column), random.Range(kMinY, kMaxY), 0};
}

// Looks for a living archer or caster with a free column in front and puts the guard there at the
// same height: an archer in column 3 at (346, 100) gets its guard at (158, 100) in column 2. If
// nobody qualifies, the guard takes a random place.
eng::Vec3 EnemyManager::GetSwordmanShieldHigherPos() {
    for (const auto& role : _roleList) {
        if (!IsLive(role) || (role->EnemyType != EnemyType::Archer && role->EnemyType != EnemyType::Caster)) continue;
        const eng::Vec3 pos = role->GetObject()->LocalPosition();
        const int c = GetEnemyPosIndexByPos(pos.x);
        if (c <= 0) continue;  // nothing stands in front of the leftmost column
        if (std::find(_recordXIndexList.begin(), _recordXIndexList.end(), c - 1) != _recordXIndexList.end()) continue;
        Record(c - 1);
        // The newest entry is the guard itself, appended just before placing; it is told whom it
        // stands in front of.
        if (!_roleList.empty() && _roleList.back())
            if (auto* guard = _roleList.back()->GetComponent<SwordmanShieldHigherControl>()) guard->SetRole(role.Get());
        return {ColumnX(c - 1), pos.y, 0};
    }
    return GetRandomPos();
}

// Riders of one group get different heights: with 2, 0 and 3 used, only index 1 ends the loop,
// giving 28. A call made when all four are used repeats a height after kMaxDraws redraws.
float EnemyManager::GetBowRiderPosY() {
    eng::Random& random = GameEnv::GameplayRandom();
    int index = random.Range(0, 4);
    int redraws = 0;
    while (std::find(_bowRiderPosUseIndex.begin(), _bowRiderPosUseIndex.end(), index) != _bowRiderPosUseIndex.end()) {
        if (++redraws > kMaxDraws) {
            spdlog::info("弓骑位置生成 重复太多");
            break;
        }
        index = random.Range(0, 4);
    }
    _bowRiderPosUseIndex.push_back(index);
    return _bowRiderPosYArray[index];
}

// Columns are 188 apart, so a tolerance of 1 can match only one. Anything between columns gives
// -1.
int EnemyManager::GetEnemyPosIndexByPos(float x) const {
    for (int k = 0; k < kColumnCount; ++k)
        if (std::abs(x - ColumnX(k)) < 1) return k;
    return -1;
}

// Removes a single entry, so a column held twice remains held once. An x off the columns looks up
// -1, which is never recorded, and changes nothing.
void EnemyManager::JudgeDeadXIndex(float x) {
    auto it = std::find(_recordXIndexList.begin(), _recordXIndexList.end(), GetEnemyPosIndexByPos(x));
    if (it != _recordXIndexList.end()) _recordXIndexList.erase(it);
}

// The old column is freed before the draw, so the enemy may land in it again, and must when the
// other four are held.
eng::Vec3 EnemyManager::GetFlickerEnemyPos(float x) {
    JudgeDeadXIndex(x);
    return GenerateEnemyPos(EnemyType::Fireball);
}

// Measures from straight left, toward the player. From (158, 0) to an enemy at (-30, 188) the
// offset is (-188, 188), which is 45 degrees and returned as -45 because it points up.
float EnemyManager::GetEnemyAngleInFront(eng::Vec3 pos) const {
    const int j = GetEnemyPosIndexByPos(pos.x);
    if (j < 1) return 360;
    const float frontX = ColumnX(j - 1);
    for (const auto& role : _roleList) {
        if (!IsLive(role)) continue;
        const eng::Vec3 other = role->GetObject()->LocalPosition();
        if (std::abs(other.x - frontX) >= 1) continue;
        const eng::Vec2 v{other.x - pos.x, other.y - pos.y};
        const float len = v.Length();
        if (len < 1e-6f) return 0;
        // Rounding can push the quotient just past 1, where acos gives NaN; hence the clamp.
        const float a = std::acos(std::clamp(-v.x / len, -1.0f, 1.0f)) * 57.29578f;
        return v.y > 0 ? -a : a;  // upward: less than 90 degrees from (0, 1)
    }
    return 360;
}

// A second entry for the same role would outlive its death, since Dead erases one, and keep
// AliveCount above zero.
void EnemyManager::AddRole(RoleBase* role) {
    if (role && std::find(_roleList.begin(), _roleList.end(), role) == _roleList.end()) _roleList.emplace_back(role);
}

void EnemyManager::FreeColumnOf(const RoleBase& role) {
    const eng::Vec3 pos = role.GetObject()->LocalPosition();
    // Walking enemies on the ground hold no column; a ledge guard that came down held one.
    if (pos.y >= kMinY) JudgeDeadXIndex(pos.x);
    else if (auto* guard = role.GetComponent<SwordmanShieldHigherControl>()) JudgeDeadXIndex(guard->RecordStartPosX());
}

// A death counts only while the round is on and the role is still in _roleList, so a second report
// of the same body falls through.
void EnemyManager::Dead(RoleBase* role, bool isPlayer, bool isPlayDeadSound) {
    if (!role || !GameControl::Instance || !GameControl::Instance->IsStart) return;
    auto it = std::find(_roleList.begin(), _roleList.end(), role);
    if (it == _roleList.end()) return;
    const bool isBoss = role->IsBoss;
    const eng::Vec3 bossPos = role->GetObject()->Position();
    // Must precede the AliveCount check below: the body's object lives on for 8 seconds and would
    // still count as alive.
    _roleList.erase(it);
    FreeColumnOf(*role);
    // Bodies stay on the field as ragdolls for a while.
    eng::Scene& scene = role->GetScene();
    if (role->FloorObj) scene.Destroy(role->FloorObj.Get(), 1);
    scene.Destroy(role->GetObject(), 8);
    // Kept so that Reset can remove bodies whose delay has not run out.
    _roleDestroyList.emplace_back(role);
    ++_curDeadEnemy;
    if (StartView::Instance) StartView::Instance->RefreshLevelProgress(Progress());
    if (isBoss && isPlayDeadSound && AudioManager::Instance)
        AudioManager::Instance->PlayAudio(AudioPlayType::EnemyBeHitDead);
    if (_isCreateEnd && AliveCount() == 0) AllDeadAction(isBoss, bossPos);
    // A kill during the guide stores it as done, so later enemies get their usual places.
    if (GameControl::Instance && GameControl::Instance->IsShowGuideAttack()) GameEnv::SetInt("GuideAttack", 1);
    EnemyDead.Emit(role, isPlayer);
}

// Both callers have checked GameControl::Instance. Level 1 is won without a boss; later levels
// come here first for the last common enemy, then with isBoss for the boss.
void EnemyManager::AllDeadAction(bool isBoss, eng::Vec3 bossPos) {
    GameControl& game = *GameControl::Instance;
    if (DataManager::Instance().Level() < 2) {
        spdlog::info("过关了..");
        game.Success();
        if (AudioManager::Instance) AudioManager::Instance->PlayOrPauseBgAudio(false);
    } else if (isBoss) {
        spdlog::info("BOSS挂了..");
        if (IsGoldLevel()) {
            game.Success();
            if (AudioManager::Instance) AudioManager::Instance->PlayOrPauseBgAudio(false);
        } else {
            game.ShowBossBox(bossPos, false);
        }
        if (BgControl::Instance) BgControl::Instance->HideCover();
        game.ShowBossDeadEffect();
        if (StartView::Instance) StartView::Instance->HideBossHpObj();
        if (PlayView::Instance) PlayView::Instance->ShowOrHidePauseBtn(false);
    } else {
        // The dragon fight of super-boss levels comes with the super boss; its levels meet the
        // level's boss meanwhile.
        if (DataManager::Instance().IsSuperBossLevel()) spdlog::info("进入超级BOSS..");
        else spdlog::info("进入BOSS..");
        game.DelayEnterBoss([this] { EnterBossStatus(); });
    }
}

void EnemyManager::EnterBossStatus() {
    EnterBossStatus(BossDataManager::Instance().GetCurLevelBossData());
}

// A boss without its own template borrows Boss1. Like a common enemy, it is entered in _roleList
// before it is placed.
void EnemyManager::EnterBossStatus(const BossConfigData& boss) {
    const ArchiveManager* archive = ArchiveManager::Instance.Get();
    const eng::Template* tmpl = archive ? archive->GetTemplate("Boss" + std::to_string(boss.Id)) : nullptr;
    if (!tmpl && archive) tmpl = archive->GetTemplate("Boss1");
    if (!tmpl) {
        // Without a boss the round would never end: the level counts as won.
        spdlog::error("boss template Boss{} and Boss1 are missing", boss.Id);
        if (GameControl::Instance) GameControl::Instance->Success();
        return;
    }
    eng::Object* obj = GameEnv::CurrentScene().Instantiate(*tmpl, _parentTrans.Get());
    obj->SetName("boss");
    auto* role = obj->GetComponent<RoleBase>();
    if (role) _roleList.emplace_back(role);
    obj->SetLocalPosition(GenerateEnemyPos(boss.Type));
    // A boss template may stand taller than the common enemy it extends: its own scale counts on top.
    const eng::Vec3 own = obj->LocalScale();
    // An own scale of 1.2 gives 0.35 * 1.2 = 0.42.
    obj->SetLocalScale({_enemyScale.x * own.x, _enemyScale.y * own.y, _enemyScale.z * own.z});
    if (role) {
        role->SetHp(boss.Hp);
        // Dead reads this mark to tell the boss's fall from that of the last common enemy.
        role->IsBoss = true;
        if (role->AppleObj) role->AppleObj->SetActive(false);
    }
    if (StartView::Instance) StartView::Instance->EnterBossStatus(boss.Name);
    WeaponManager::Instance().ClearHitBossWeaponList();
}

void EnemyManager::GameFailAction() {
    for (const auto& role : _roleList)
        if (IsLive(role))
            if (auto* control = role->GetComponent<RoleControlBase>()) control->GameFailAction();
}

// Clears the standing enemies, the bodies and the held places, but leaves _curDeadEnemy to
// StartGame.
void EnemyManager::Reset() {
    for (const auto& role : _roleList)
        if (IsLive(role)) role->GetScene().Destroy(role->GetObject());
    _roleList.clear();
    for (const auto& role : _roleDestroyList)
        if (IsLive(role)) role->GetScene().Destroy(role->GetObject());
    _roleDestroyList.clear();
    _recordXIndexList.clear();
    _bowRiderPosUseIndex.clear();
}
