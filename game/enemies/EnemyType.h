#pragma once

// Enemy kinds; the numbers appear in the tables and in saved data.
enum class EnemyType : int {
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
