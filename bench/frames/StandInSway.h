#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

// Stand-in for a figure's animation until the battle has real ones: the body rocks from side
// to side, so the limbs hanging on its hinges keep swinging and the physics keeps working.
class StandInSway : public eng::Component {
public:
    eng::Vec3 Home{};
    float Phase = 0;

    void Update() override;
};
