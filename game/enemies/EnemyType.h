/*
 * Gives every enemy kind a fixed number and a text name, and turns a number back into its name.
 * The engine's name codec and EnemyTypeName read the same table, so one entry serves both.
 */
#pragma once
#include "engine/scene/FieldCodec.h"

// Enemy kinds; the numbers appear in the tables and in saved data.
enum class EnemyType : int {
    // Numbering starts at 1, so a zero value matches no kind.
    Archer = 1,
    Caster = 2,
    Fireball = 3,
    Swordman = 4,
    FireballFlicker = 5,
    SwordmanGold = 6,
    SwordmanShield = 7,
    Iceball = 8,
    Grenader = 9,
    Headless = 10,
    Gunner = 11,
    SwordmanShieldHigher = 12,
    Wolfman = 13,
    HeadMage = 14,
    BubbleMage = 15,
    TombMage = 16,
    Vampire = 17,
    Marksman = 18,
    BowRider = 19,
    Zombie = 20,
    Paraboy = 21,
    Axeman = 22,
    Fisherman = 23,
};

// Templates and the command line name kinds by these.
template <>
struct eng::EnumNames<EnemyType> {
    static constexpr bool kDefined = true;
    // A kind added to the enum but not to this table still compiles, and EnemyTypeName then
    // returns "?" for it.
    static constexpr std::pair<EnemyType, const char*> kNames[] = {
        {EnemyType::Archer, "Archer"},
        {EnemyType::Caster, "Caster"},
        {EnemyType::Fireball, "Fireball"},
        {EnemyType::Swordman, "Swordman"},
        {EnemyType::FireballFlicker, "FireballFlicker"},
        {EnemyType::SwordmanGold, "SwordmanGold"},
        {EnemyType::SwordmanShield, "SwordmanShield"},
        {EnemyType::Iceball, "Iceball"},
        {EnemyType::Grenader, "Grenader"},
        {EnemyType::Headless, "Headless"},
        {EnemyType::Gunner, "Gunner"},
        {EnemyType::SwordmanShieldHigher, "SwordmanShieldHigher"},
        {EnemyType::Wolfman, "Wolfman"},
        {EnemyType::HeadMage, "HeadMage"},
        {EnemyType::BubbleMage, "BubbleMage"},
        {EnemyType::TombMage, "TombMage"},
        {EnemyType::Vampire, "Vampire"},
        {EnemyType::Marksman, "Marksman"},
        {EnemyType::BowRider, "BowRider"},
        {EnemyType::Zombie, "Zombie"},
        {EnemyType::Paraboy, "Paraboy"},
        {EnemyType::Axeman, "Axeman"},
        {EnemyType::Fisherman, "Fisherman"}};
};

// Scans the table in order and returns the first match: 13 gives "Wolfman". The result points at a
// string literal, so the caller must not free it.
inline const char* EnemyTypeName(EnemyType type) {
    for (auto& [value, name] : eng::EnumNames<EnemyType>::kNames)
        if (value == type) return name;
    // Reached by values outside the table, such as 0 or 24 cast from an int.
    return "?";
}
