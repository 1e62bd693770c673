#pragma once
#include <vector>

class PlayerControl;
class RoleBase;

// A death the enemy side recorded, and whether the player's side dealt it.
struct RecordedDeath {
    RoleBase* role;
    bool isPlayer;
};

// In a loaded game: the round marked running, and every enemy death recorded into `deaths`,
// which must outlive the game.
void StartRound(std::vector<RecordedDeath>& deaths);
// The same with the player created at its battle place; returns the player.
PlayerControl* StartRoundWithPlayer(std::vector<RecordedDeath>& deaths);
