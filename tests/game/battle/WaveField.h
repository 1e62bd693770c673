#pragma once
#include <optional>
#include <string>
#include <vector>

#include "GameTestSupport.h"
#include "engine/scene/Ref.h"

class RoleBase;

// The real game loaded at a chosen level, past the tutorial, with the first two themes'
// enemy tables replaced by `generate` / `maxRate` when given. Wave() starts the wave
// sequence as the round controller would; `spawns` are the times enemies appeared, and the
// enemies stand still so that nothing but the test ends the round.
class WaveField {
public:
    explicit WaveField(int level, const std::string& generate = "", const std::string& maxRate = "0,100");

    void Wave(bool isReset = true);
    // Runs frame by frame, noting each new enemy, until `until` is true or `seconds` pass.
    template <class F>
    bool RunUntil(F until, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (until()) return true;
            Step();
        }
        return until();
    }
    void RunSeconds(double seconds) { RunUntil([] { return false; }, seconds); }
    void Kill(RoleBase* role);
    void KillAll();
    int Alive() const;

    GameWorld world;
    std::optional<StartedGame> game;
    double now = 0;
    std::vector<double> spawns;

private:
    void Step();
    void Note();
    // Refs, not addresses: a new body may take the place of one destroyed.
    std::vector<eng::Ref<RoleBase>> _seen;
};
