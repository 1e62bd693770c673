#pragma once
#include "engine/scene/Component.h"

// A look at the reward screens outside a round (--scene rewards): over the start screen, the
// equipment-obtained view with a weapon and a helmet, then, with the menu put away, the dragon's
// box opening on five weapons. Screenshots use it; nothing is granted.
class RewardGround : public eng::Component {
public:
    void Update() override;

private:
    double _loadedAt = -1;
    int _step = 0;
};
