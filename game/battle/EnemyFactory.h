#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/core/Singleton.h"
#include "game/enemies/EnemyType.h"

namespace eng {
class Object;
struct Template;
}  // namespace eng

// Which kind of enemy comes next, and its creation. A level's first enemies are drawn only
// from the top rows of the theme's kind table; the bound grows with the enemy's ordinal.
class EnemyFactory : public Tarn::Singleton<EnemyFactory> {
public:
    struct EnemyIndexMapRate {
        int Index = 0;
        int Rate = 0;
    };
    struct EnemyGenerateRate {
        int Rate = 0;  // running total of the weights down to this row
        EnemyType Type = EnemyType::Archer;
    };
    struct ThemeTables {
        std::vector<EnemyIndexMapRate> MapRates;
        std::vector<EnemyGenerateRate> GenerateRates;
    };

    // Reads the tables of the three themes and fetches the templates; throws a
    // ConfigTable::ConversionError naming the table (and the line) when one is missing, empty or
    // malformed: the battle cannot start without them.
    void Init(eng::Object* trans);
    void ConfirmGenerate();
    EnemyType GetEnemyCreateType(int count);
    eng::Object* CreateEnemy(int index, EnemyType type);

    // The table rules, on text: `table` names it in errors. The generate table appends its
    // 99999 row to `maps`.
    static std::vector<EnemyIndexMapRate> ReadMaxRate(std::string_view text, const std::string& table);
    static std::vector<EnemyGenerateRate> ReadGenerate(std::string_view text, const std::string& table,
                                                       std::vector<EnemyIndexMapRate>& maps);
    // The draw of steps 3 to 6, with the random number source given.
    static int DrawBound(const std::vector<EnemyIndexMapRate>& maps, int count);
    static EnemyType TypeForDraw(const std::vector<EnemyGenerateRate>& rates, int r);
    // The template each kind is made from.
    static const char* TemplateName(EnemyType type);

    const ThemeTables* Tables(int theme) const;

private:
    eng::Ref<eng::Object> _parentTrans;
    std::map<EnemyType, const eng::Template*> _prefabs;
    std::map<int, ThemeTables> _tables;
    const ThemeTables* _current = nullptr;
};

