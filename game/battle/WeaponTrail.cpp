#include "game/battle/WeaponTrail.h"

#include <vector>

#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(WeaponTrail)

void WeaponTrail::Describe(eng::Fields<WeaponTrail>& f) { f.Field("MaxPoints", &WeaponTrail::MaxPoints); }

void WeaponTrail::OnEnable() {
    _points.clear();
    for (auto* line : GetObject()->GetComponents<eng::LineRenderer>()) line->SetPositions({});
}

void WeaponTrail::LateUpdate() {
    _points.push_front(GetObject()->Position());
    while (static_cast<int>(_points.size()) > MaxPoints) _points.pop_back();
    const std::vector<eng::Vec3> points(_points.begin(), _points.end());
    for (auto* line : GetObject()->GetComponents<eng::LineRenderer>()) {
        line->SetUseWorldSpace(true);
        line->SetPositions(points);
    }
}
