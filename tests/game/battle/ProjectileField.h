#pragma once
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "RoundStart.h"

class RoleBase;

// A started game with a round running and small standing bodies (the fixture's anatomy),
// for throwing things at. Deaths recorded by the enemy side are kept with their flag.
class ProjectileField {
public:
    ProjectileField();

    // A body standing at x; `fields` go on its body component ("IsPlayer": true ...).
    RoleBase* Body(float x, const std::string& fields = "");
    // A launch point at (x, y), turned by angle degrees, at the battle scale.
    eng::Object* LaunchPoint(float x, float y, float angle);
    // The texts of the floating numbers shown so far.
    std::vector<std::string> Numbers();
    // A stand-in for the player's spear hanging in the air at (x, y).
    eng::Object* PlayerWeapon(float x, float y);

    using Death = RecordedDeath;
    GameWorld world;
    StartedGame game{world};
    std::vector<Death> deaths;
};

constexpr float kHeadY = 95;  // level with the fixture's head, above its torso and arms
