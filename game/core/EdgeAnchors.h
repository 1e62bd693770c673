#pragma once
#include "engine/scene/Component.h"

// Objects kept on a screen edge: each shifts its local position once, when it starts, by the
// extra width or height the screen shows beyond the reference frame.

class AdjustBgDown : public eng::Component {  // stays on the bottom edge
public:
    void Start() override;
};

class AdjustLeftMountain : public eng::Component {
public:
    void Start() override;
};

class AdjustRightMountain : public eng::Component {
public:
    void Start() override;
};
