#pragma once
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "RoundStart.h"

namespace eng {
class Object;
}
class PlayerControl;
class RoleBase;
class WeaponEffectBase;
class WeaponSpear;

// A started game with a round running, the real player at the battle place, and small
// standing bodies to throw the player's weapons at. The weapon table is the shipped one with
// each effect's chance given here (a chance of 100 fires every time, 0 only on a first use).
class EffectField {
public:
    explicit EffectField(int chance = 100, int weapon5Chance = 0);

    // A body standing at x with its floor marker at its front foot; `fields` go on its body.
    RoleBase* Body(float x, const std::string& fields = "");
    // A player's spear of `weaponId` from (x, y) along angle degrees at 2000 a second, flying
    // level. Its thrower is the player's character unless one is given.
    WeaponSpear* Throw(int weaponId, float x, float y, float angle = 0, RoleBase* thrower = nullptr);
    static WeaponEffectBase* Effect(WeaponSpear* spear);
    // The player's spears alive.
    std::vector<WeaponSpear*> Spears();
    // The texts of the floating numbers shown so far.
    std::vector<std::string> Numbers();
    int Count(const std::string& rootName);
    // Objects of that name anywhere under obj.
    static int CountIn(const eng::Object* obj, const std::string& name);
    void Run(double seconds) { game->RunSeconds(seconds); }

    using Death = RecordedDeath;
    GameWorld world;
    std::optional<StartedGame> game;
    PlayerControl* player = nullptr;
    std::vector<Death> deaths;
};

constexpr float kTorsoY = 0;  // level with the fixture's torso
