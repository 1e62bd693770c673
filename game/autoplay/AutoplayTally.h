#pragma once
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Connection.h"

class RoleBase;

// What an autoplay run did, counted from the game's own signals: per level the tries, the
// throws, hits and head shots, the kills, the gold earned and the player's deaths.
// The summary line: {"autoplay": {seconds, levelsWon, levelsLost (tried, lost, not won by the
// end, the level still being played included), deaths, throws, hits, headShots, gold, stuck,
// lastLevel}, "levels": [{level, tries, won, deaths, throws, hits, headShots, kills, gold, stuck}]}.
class AutoplayTally {
public:
    struct Level {
        int tries = 0;      // rounds started afresh (a revive goes on with the same try)
        int wins = 0;
        int deaths = 0;
        int throws = 0;
        int hits = 0;       // a player's spear in a living body
        int headShots = 0;
        int kills = 0;
        int gold = 0;
        int stuck = 0;
    };

    AutoplayTally() = default;
    ~AutoplayTally();
    AutoplayTally(const AutoplayTally&) = delete;
    AutoplayTally& operator=(const AutoplayTally&) = delete;

    // Connects once the round controller is there (after loading); true from then on.
    bool Connect();

    // Anything that shows the game moving on: a round started, won or lost, a hit, a kill.
    int Progress() const { return _progress; }
    int CurrentLevel() const { return _level; }
    bool InRound() const { return _inRound; }
    void CountStuck();

    const std::map<int, Level>& Levels() const { return _levels; }
    // The summary line's contents.
    nlohmann::json ToJson(double seconds) const;

    // The signal handlers, public for tests that feed the tally by hand.
    void OnRoundStarted(int level, bool isReset);
    void OnRoundWon();
    void OnRoundLost();
    void OnThrew();
    void OnHit(bool isHead);
    void OnKill(bool isPlayer);
    void OnGold(int added);

private:
    Level& Current() { return _levels[_level]; }

    std::vector<eng::Connection> _connections;
    const void* _connectedTo = nullptr;
    std::map<int, Level> _levels;
    int _level = 0;  // 0 until the first round
    bool _inRound = false;
    int _progress = 0;
};
