/*
 * Counts what happens in a run and sums it up as JSON. Connect ties the game's signals to the
 * handlers, which add to the record of `_level`; OnRoundStarted sets that level, so a round start
 * has to come before the other counts can land on the right one. Level 0 stands for the time
 * before the first round. `_progress` rises with rounds, hits and kills but not with throws or
 * gold, so a bot that throws and misses shows no progress.
 */
#include "game/autoplay/AutoplayTally.h"

#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/core/DataManager.h"

// The handlers capture `this`, so the connections have to go before the object does.
AutoplayTally::~AutoplayTally() {
    for (auto& c : _connections) c.Disconnect();
}

// Can be called again and again: with the same controller it returns early, so no signal is
// counted twice. A new controller drops the old connections, those to the managers included,
// before connecting afresh; the counts gathered so far stay.
bool AutoplayTally::Connect() {
    GameControl* control = GameControl::Instance;
    if (!control) return false;
    if (_connectedTo == control) return true;
    for (auto& c : _connections) c.Disconnect();
    _connections.clear();
    _connectedTo = control;
    _connections.push_back(control->RoundStarted.Connect(
        [this](bool isReset) { OnRoundStarted(DataManager::Instance().Level(), isReset); }));
    _connections.push_back(control->RoundWon.Connect([this] { OnRoundWon(); }));
    _connections.push_back(control->RoundLost.Connect([this] { OnRoundLost(); }));
    _connections.push_back(PlayerMgr::Instance().PlayerThrew.Connect([this] { OnThrew(); }));
    _connections.push_back(WeaponManager::Instance().PlayerHit.Connect([this](RoleBase*, bool isHead) { OnHit(isHead); }));
    _connections.push_back(EnemyManager::Instance().EnemyDead.Connect([this](RoleBase*, bool isPlayer) { OnKill(isPlayer); }));
    _connections.push_back(DataManager::Instance().GoldChanged.Connect([this](int, int added) { OnGold(added); }));
    return true;
}

void AutoplayTally::OnRoundStarted(int level, bool isReset) {
    _level = level;
    _inRound = true;
    if (isReset) ++Current().tries;
    ++_progress;
}

void AutoplayTally::OnRoundWon() {
    ++Current().wins;
    _inRound = false;
    ++_progress;
}

void AutoplayTally::OnRoundLost() {
    ++Current().deaths;
    _inRound = false;
    ++_progress;
}

void AutoplayTally::OnThrew() {
    if (_level > 0) ++Current().throws;
}

// Current() would create a record for level 0, hence the early return before the first round.
void AutoplayTally::OnHit(bool isHead) {
    if (_level == 0) return;
    ++Current().hits;
    if (isHead) ++Current().headShots;
    ++_progress;
}

// A death the player did not cause is no kill of his, but still shows the game moving on.
void AutoplayTally::OnKill(bool isPlayer) {
    if (_level == 0) return;
    if (isPlayer) ++Current().kills;
    ++_progress;
}

// Gold spent is no earning; gold before the first round is none of a level's.
void AutoplayTally::OnGold(int added) {
    if (_level > 0 && added > 0) Current().gold += added;
}

void AutoplayTally::CountStuck() {
    if (_level > 0) ++Current().stuck;
    else ++_levels[0].stuck;
}

nlohmann::json AutoplayTally::ToJson(double seconds) const {
    nlohmann::json levels = nlohmann::json::array();
    int won = 0, lost = 0, deaths = 0, throws = 0, hits = 0, headShots = 0, gold = 0, stuck = 0;
    for (const auto& [level, t] : _levels) {
        // Added before level 0 is skipped, so getting stuck ahead of the first round is in the
        // total though no level row shows it.
        stuck += t.stuck;
        if (level == 0) continue;
        // A level counts once, as won or lost: two deaths and then a win add 1 to `won`, 0 to
        // `lost` and 2 to `deaths`.
        won += t.wins > 0;
        lost += t.wins == 0 && t.deaths > 0;
        deaths += t.deaths;
        throws += t.throws;
        hits += t.hits;
        headShots += t.headShots;
        gold += t.gold;
        levels.push_back({{"level", level}, {"tries", t.tries}, {"won", t.wins > 0}, {"deaths", t.deaths},
                          {"throws", t.throws}, {"hits", t.hits}, {"headShots", t.headShots},
                          {"kills", t.kills}, {"gold", t.gold}, {"stuck", t.stuck}});
    }
    return {{"autoplay", {{"seconds", seconds}, {"levelsWon", won}, {"levelsLost", lost}, {"deaths", deaths},
                          {"throws", throws}, {"hits", hits}, {"headShots", headShots}, {"gold", gold},
                          {"stuck", stuck}, {"lastLevel", _level}}},
            {"levels", levels}};
}
