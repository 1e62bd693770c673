#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace eng {

// A component whose work runs in the frame's animation phase (after LateUpdate), only while it
// is enabled on an active object.
class AnimatedComponent : public Component, public System {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool _systemAdded = false;
};

}  // namespace eng
