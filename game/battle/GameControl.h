#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/core/InstanceSlot.h"

// The battle round controller. This first part prepares the item templates and shows the
// level's backdrop when a round starts; the round itself (player, waves, win and loss) grows
// here with the battle.
class GameControl : public eng::Component {
public:
    static inline Tarn::InstanceSlot<GameControl> Instance;

    // Parent of the player's character and of every projectile.
    eng::Ref<eng::Object> PlayerParentTrans;
    // Where the enemies stand; the wave manager places them in its columns.
    eng::Ref<eng::Object> EnemyParentTrans;
    bool IsStart = false;    // a round is running
    bool IsSuccess = false;  // this round's enemies are beaten

    void Init();
    void StartGame(bool isFromStart);
    // The player's character died: the round ends in slow motion.
    void Fail();
    // The player leaves to the menu: the round stops and the start screen follows 0.6 s later.
    void ExitGame();

    static void Describe(eng::Fields<GameControl>& f);

private:
    void RestoreTimeScale();
    void DoExitGame();

};
