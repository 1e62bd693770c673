#pragma once
#include "engine/scene/Component.h"

// A combatant's behaviour: it decides when to aim and attack, and its body reports hits and
// the death back through these.
class RoleControlBase : public eng::Component {
public:
    virtual void HitAction() {}
    virtual void RoleDeadAction() {}
    // The slow-down buff begins (true) or ends (false).
    virtual void BuffChange(bool isBuff) {}
};
