#pragma once
#include "engine/scene/Component.h"

// A backdrop piece that moves right by the extra half-width the screen shows: it keeps to the right edge.
class AdjustRightMountain : public eng::Component {
public:
    void Start() override;
};
