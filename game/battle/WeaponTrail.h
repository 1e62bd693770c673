#pragma once
#include <deque>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class LineRenderer;
}

// The streak behind a flying projectile: its line runs through where the object was over
// the last few frames. Shown afresh, it starts from where the object is.
class WeaponTrail : public eng::Component {
public:
    int MaxPoints = 6;

    void OnEnable() override;
    void LateUpdate() override;

    static void Describe(eng::Fields<WeaponTrail>& f);

private:
    std::deque<eng::Vec3> _points;
};
