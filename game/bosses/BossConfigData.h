#pragma once
#include <string>

#include "game/enemies/EnemyType.h"

// One boss row: its template number, the name on its hit-point bar, its hit points and the
// kind whose place on the field it takes.
struct BossConfigData {
    int Id = 1;
    std::string Name;
    int Hp = 100;
    EnemyType Type = EnemyType::Archer;
};
