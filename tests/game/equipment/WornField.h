#pragma once
#include "enemies/MeleeField.h"

class EquipmentBase;
class PlayerEquipmentControl;
namespace eng {
class Collider2D;
}

// The melee field with a hand on the player's worn pieces and a way to shoot at them.
class WornField : public MeleeField {
public:
    PlayerEquipmentControl& Equipment() const;
    // The player's head part and its contact area.
    eng::Object* Head() const;
    eng::Collider2D* HeadArea() const;
    // An enemy arrow from `dx` to the right of the player's head, flying straight at it.
    eng::Object* ArrowAtHead(float dx = 300);
    // An enemy of the kind wearing a helmet, or a shield, from the catalogue.
    eng::Object* HelmetedEnemy(EnemyType type, float x);
    eng::Object* ShieldedEnemy(EnemyType type, float x);
};
