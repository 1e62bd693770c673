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

    void Init();
    void StartGame(bool isFromStart);

};
