#pragma once
#include "engine/scene/Component.h"

// A backdrop piece that moves right by half the extra half-width the screen shows.
class AdjustLeftMountain : public eng::Component {
public:
    void Start() override;
};
