#pragma once
#include <vector>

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
    std::vector<eng::Vec3> _points;  // newest first
    // The object's lines, found on the first frame shown, when all its parts are in place.
    std::vector<eng::Ref<eng::LineRenderer>> _lines;
    bool _linesFound = false;
};
