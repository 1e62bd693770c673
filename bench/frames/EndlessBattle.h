#pragma once
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "game/enemies/EnemyType.h"

class RoleBase;

// The battle the benchmarks measure: the practice ground with its enemies fighting, kept going
// for as long as the measure lasts. A round never has more than four enemies standing; the
// crowd, twice that, shows how the frame grows past what the game asks. The player throws a spear every second through the real
// input path (a script), is healed after every frame so that the enemies never stop to cheer
// (and made afresh every ten seconds, shedding what is stuck in it),
// and a fresh enemy of the same kind takes each fallen one's place, as waves bring new ones,
// while the fallen lie on the field as ragdolls.
class EndlessBattle {
public:
    // The kinds on the field, as `--enemies` takes them: a round at its fullest (a bowman, a
    // mage, a gunner and a swordman, the most any wave keeps standing), and the crowd.
    static constexpr const char* kRound = "Archer,Caster,Gunner,Swordman";
    static constexpr const char* kCrowd = "Archer,Caster,Gunner,Axeman,Grenader,Marksman,Swordman,Zombie";

    // The player's throws, each drag a little different, so that some miss and some kill.
    static void WriteThrows(const std::string& file);

    // After every frame.
    void Keep();

private:
    void HealPlayer();
    void Replace();

    static constexpr int kFreshPlayerFrames = 600;

    std::vector<EnemyType> _kinds;
    std::vector<eng::Ref<RoleBase>> _standing;  // by place
    int _frames = 0;
};
