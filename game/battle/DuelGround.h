#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/InstanceSlot.h"
#include "game/enemies/EnemyType.h"

// The practice ground: the battle backdrop, the player and idle enemies of the kinds asked
// for, outside the game's menus. Tests, scripts and screenshots use it.
class DuelGround : public eng::Component {
public:
    static inline Tarn::InstanceSlot<DuelGround> Instance;

    std::vector<EnemyType> Kinds{EnemyType::Archer};
    // Off: the enemies stand still as targets; on: their behaviours aim and shoot.
    bool EnemiesFight = false;
    // The weapon the player throws here; 0 keeps the equipped one.
    int WeaponId = 0;
    // The player's helmet and shield (0: none); set, the enemies that wear pieces in a round
    // wear one each, too. Unset: what the save says, and bare enemies.
    bool IsWearing = false;
    int PlayerHelmetId = 0;
    int PlayerShieldId = 0;

    // "Archer,Caster,..." by kind name; throws std::invalid_argument naming a kind it does not know.
    static std::vector<EnemyType> ParseKinds(const std::string& list);
    // "HELMET,SHIELD" ids, 0 for none; throws std::invalid_argument for anything else.
    static std::pair<int, int> ParseWear(const std::string& text);
    // Where enemy i of count stands, in the enemy parent: the five columns, or two rows across
    // the column band when there are more kinds than columns.
    static eng::Vec3 PlaceOf(int i, int count);

    // The kinds that walk in on the ground rather than stand in a column.
    static bool IsGroundWalker(EnemyType type);

    void Awake() override;
    // Once the archives are in, in place of the start screen.
    void Build();

private:
    void Wear(eng::Object& enemy, EnemyType type);
};
