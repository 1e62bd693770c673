#pragma once
#include "engine/scene/Component.h"

// A backdrop piece that stays on the bottom edge.
class AdjustBgDown : public eng::Component {
public:
    void Start() override;
};
