#pragma once
#include <optional>
#include <vector>

#include "GameTestSupport.h"
#include "RoundStart.h"
#include "game/enemies/EnemyType.h"

class PlayerControl;
class RoleBase;
namespace eng {
class Object;
}

// The real game started at a level with a round running and the player at its battle place,
// for melee enemies to walk at. Deaths recorded by the enemy side are kept with their flag.
class MeleeField {
public:
    explicit MeleeField(int level = 1);

    // An enemy of the kind at (x, y) in the enemy parent, at the battle scale.
    eng::Object* Enemy(EnemyType type, float x, float y);
    // An enemy of the kind on the ground, already at the strike line.
    eng::Object* AtStrikeLine(EnemyType type);
    // A shield with `hits` worn by the player.
    void GiveShield(int hits);
    // Runs until `until` holds or `seconds` pass; true when it held.
    template <class F>
    bool RunUntil(F until, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (until()) return true;
            game->Frame();
        }
        return until();
    }
    void RunSeconds(double seconds) { game->RunSeconds(seconds); }
    int PlayerHp() const;

    using Death = RecordedDeath;
    GameWorld world;
    std::optional<StartedGame> game;
    PlayerControl* player = nullptr;
    std::vector<Death> deaths;
};
