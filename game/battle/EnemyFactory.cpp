/*
 * Decides which kind of enemy comes next and builds it. Init loads the templates and the rate
 * tables of three themes and must run before the rest; ConfirmGenerate then points `_current` at
 * the tables of the current theme. GetEnemyCreateType draws a kind in two steps: DrawBound turns
 * the enemy's ordinal into an upper bound, and TypeForDraw maps a random number under that bound
 * to a kind. CreateEnemy takes the kind, from a draw or straight from a caller, and instantiates
 * its template with any extra equipment.
 */
#include "game/battle/EnemyFactory.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "game/core/ArchiveManager.h"
#include "game/core/ConfigTable.h"
#include "game/core/DataManager.h"
#include "game/core/DataManagerRules.h"
#include "game/core/GameEnv.h"
#include "game/battle/EnemyManager.h"
#include "game/enemies/EnemyEquipmentControl.h"
#include "game/enemies/SwordmanShieldHigherControl.h"

namespace {

// The messages say, in Chinese, that the table mapping waves to the highest rate, or the table of
// generation rates, is empty.
constexpr const char* kMaxRateEmpty = "敌人波数映射最大概率数据为空";
constexpr const char* kGenerateEmpty = "敌人生成概率数据为空";

// The rows of a table, or an error naming it: missing and empty tables stop the loading.
std::vector<ConfigTable::Line> Lines(std::string_view text, const std::string& table, const char* emptyMessage) {
    if (text.empty()) {
        spdlog::error("{}", emptyMessage);
        throw ConfigTable::ConversionError(std::string(emptyMessage) + ": " + table + " is missing or empty");
    }
    return ConfigTable::Parse(text);
}

// Hands the rows to `make` in order. The first conversion error is logged and thrown again with
// the table, row and column described, so one bad cell stops the whole load.
template <class Make>
void EachRow(const std::vector<ConfigTable::Line>& lines, const std::string& table,
             const std::vector<std::string>& columns, Make make) {
    for (const ConfigTable::Line& line : lines) {
        try {
            make(line.fields);
        } catch (const ConfigTable::ConversionError& e) {
            const std::string message = ConfigTable::Describe(table, line, columns, e);
            spdlog::error("{}", message);
            throw ConfigTable::ConversionError(message);
        }
    }
}

std::string TablePath(int theme, const char* name) { return "Config/Enemy/" + std::to_string(theme) + "/" + name; }

}  // namespace

std::vector<EnemyFactory::EnemyIndexMapRate> EnemyFactory::ReadMaxRate(std::string_view text, const std::string& table) {
    std::vector<EnemyIndexMapRate> rows;
    EachRow(Lines(text, table, kMaxRateEmpty), table, {"Index", "Rate"}, [&](const ConfigTable::Row& row) {
        rows.push_back({ConfigTable::IntField(row, 0), ConfigTable::IntField(row, 1)});
    });
    // DrawBound takes the first row that reaches the ordinal, so the rows must ascend. The stable
    // sort lets the earlier of two rows with the same Index win.
    std::stable_sort(rows.begin(), rows.end(), [](auto& a, auto& b) { return a.Index < b.Index; });
    return rows;
}

// Turns single weights into running totals: 50, 30 and 20 are stored as 50, 80 and 100. It also
// appends a closing row to `maps`, which must already be sorted, as nothing sorts it again.
std::vector<EnemyFactory::EnemyGenerateRate> EnemyFactory::ReadGenerate(std::string_view text, const std::string& table,
                                                                        std::vector<EnemyIndexMapRate>& maps) {
    std::vector<EnemyGenerateRate> rows;
    int total = 0;
    EachRow(Lines(text, table, kGenerateEmpty), table, {"Rate", "Type"}, [&](const ConfigTable::Row& row) {
        const int weight = ConfigTable::IntField(row, 0);
        const int type = ConfigTable::IntField(row, 1);
        total += weight;
        rows.push_back({total, static_cast<EnemyType>(type)});
    });
    // Every ordinal past the table may draw any kind.
    maps.push_back({99999, total});
    return rows;
}

void EnemyFactory::Init(eng::Object* trans) {
    _parentTrans = trans;
    _prefabs.clear();
    for (auto& [type, name] : eng::EnumNames<EnemyType>::kNames) {
        if (type == EnemyType::FireballFlicker) continue;  // shares the fireball mage's template
        const eng::Template* tmpl = ArchiveManager::Instance ? ArchiveManager::Instance->GetTemplate(TemplateName(type)) : nullptr;
        if (!tmpl) spdlog::error("enemy template {} is missing", TemplateName(type));
        // A missing template is stored as null, so CreateEnemy finds the kind but returns null
        // instead of falling back to the archer.
        _prefabs[type] = tmpl;
    }
    // Has to follow the loop, which fills in the Fireball entry copied here.
    _prefabs[EnemyType::FireballFlicker] = _prefabs[EnemyType::Fireball];
    _tables.clear();
    for (int n = 1; n <= 3; ++n) {
        ThemeTables tables;
        const std::string maxRate = TablePath(n, "enemymaxrate");
        const std::string generate = TablePath(n, "enemygenerate");
        tables.MapRates = ReadMaxRate(ConfigTable::LoadText(maxRate), maxRate);
        // Runs after ReadMaxRate because it adds its closing row to MapRates.
        tables.GenerateRates = ReadGenerate(ConfigTable::LoadText(generate), generate, tables.MapRates);
        _tables[n] = std::move(tables);
    }
    // Theme 1 applies until ConfirmGenerate. The pointer leads into `_tables`, so it is set anew
    // after they are rebuilt.
    _current = &_tables[1];
}

const EnemyFactory::ThemeTables* EnemyFactory::Tables(int theme) const {
    auto it = _tables.find(theme);
    return it == _tables.end() ? nullptr : &it->second;
}

// A theme without tables leaves the previous choice in force.
void EnemyFactory::ConfirmGenerate() {
    if (const ThemeTables* t = Tables(DataManager::Instance().GetCurThemeIndex())) _current = t;
}

// With rows {5, 50} and {10, 80}, ordinal 5 gives 50 and 7 gives 80. An ordinal beyond the last
// row gets that row's rate, and an empty table gives 0.
int EnemyFactory::DrawBound(const std::vector<EnemyIndexMapRate>& maps, int count) {
    if (maps.empty()) return 0;
    for (const EnemyIndexMapRate& row : maps)
        if (row.Index >= count) return row.Rate;
    return maps.back().Rate;
}

// The comparison is strict, so each total is the first number past its own share: with 50, 80 and
// 100, a draw of 49 picks the first kind and 50 the second. A number no total exceeds yields the
// archer.
EnemyType EnemyFactory::TypeForDraw(const std::vector<EnemyGenerateRate>& rates, int r) {
    for (const EnemyGenerateRate& row : rates)
        if (row.Rate > r) return row.Type;
    return EnemyType::Archer;
}

EnemyType EnemyFactory::GetEnemyCreateType(int count) {
    // Gold levels return before the draw and use up no random number.
    if (DataManagerRules::IsGoldLevel(DataManager::Instance().Level())) return EnemyType::SwordmanGold;
    if (!_current) return EnemyType::Archer;
    const int bound = DrawBound(_current->MapRates, count);
    // A low bound keeps the later rows of the table out of reach, so their kinds appear only once
    // the ordinal allows a higher one.
    const int r = GameEnv::GameplayRandom().Range(0, bound);
    return TypeForDraw(_current->GenerateRates, r);
}

const char* EnemyFactory::TemplateName(EnemyType type) {
    switch (type) {
    case EnemyType::Caster: return "EnemyCaster";
    case EnemyType::Fireball:
    case EnemyType::FireballFlicker: return "EnemyFireball";
    case EnemyType::Swordman: return "EnemySwordman";
    case EnemyType::SwordmanGold: return "EnemySwordmanGold";
    case EnemyType::SwordmanShield: return "EnemySwordmanShield";
    case EnemyType::Iceball: return "EnemyIceball";
    case EnemyType::Grenader: return "EnemyGrenader";
    case EnemyType::Headless: return "EnemyHeadless";
    case EnemyType::Gunner: return "EnemyGunner";
    case EnemyType::SwordmanShieldHigher: return "EnemySwordmanShieldHigher";
    case EnemyType::Wolfman: return "EnemyWolfman";
    case EnemyType::HeadMage: return "EnemyHeadMage";
    case EnemyType::BubbleMage: return "EnemyBubbleMage";
    case EnemyType::TombMage: return "EnemyTombMage";
    case EnemyType::Vampire: return "EnemyVampire";
    case EnemyType::Marksman: return "EnemyMarksman";
    case EnemyType::BowRider: return "EnemyBowRider";
    case EnemyType::Zombie: return "EnemyZombie";
    case EnemyType::Paraboy: return "EnemyParaboy";
    case EnemyType::Axeman: return "EnemyAxeman";
    case EnemyType::Fisherman: return "EnemyFisherman";
    default: return "EnemyArcher";
    }
}

eng::Object* EnemyFactory::CreateEnemy(int index, EnemyType type) {
    // The index doubles as the percent chance for equipment, so the cap holds it at about one in
    // two; index 20 gives about one in five.
    index = std::min(index, 50);
    auto it = _prefabs.find(type);
    if (it == _prefabs.end()) {
        type = EnemyType::Archer;  // a kind without a template of its own
        it = _prefabs.find(type);
    }
    if (it == _prefabs.end() || !it->second) return nullptr;
    eng::Scene& scene = GameEnv::CurrentScene();
    eng::Object* enemy = scene.Instantiate(*it->second, _parentTrans.Get());
    eng::Random& random = GameEnv::GameplayRandom();
    const bool helmetChance = type == EnemyType::Archer || type == EnemyType::Caster || type == EnemyType::Headless;
    auto* equipment = enemy->GetComponentInChildren<EnemyEquipmentControl>(true);
    // `equipment` is tested last, so the random number is drawn even when the template has none,
    // and the sequence of draws does not depend on the templates.
    if (helmetChance && random.Range(0, 100) < index && equipment) equipment->AddHelmet();
    if (type == EnemyType::Caster && random.Range(0, 100) < index && equipment) equipment->AddShield();
    // Both fireball kinds share one template; the plain one has its flicker area switched off
    // here, while FireballFlicker keeps it as the template has it.
    if (type == EnemyType::Fireball)
        if (eng::Object* flicker = enemy->Find("FlickerArea")) flicker->SetActive(false);
    // The fall-back height is the swordmen's start height, read from EnemyManager at the moment of
    // creation.
    if (type == EnemyType::SwordmanShieldHigher)
        if (auto* guard = enemy->GetComponent<SwordmanShieldHigherControl>())
            guard->SetFallBackPosY(EnemyManager::Instance().SwordmanStartPos.y);
    return enemy;
}
