/*
 * Keeps the object's latest positions and writes them to its line renderers once per LateUpdate.
 * OnEnable empties both the points and the cached lines, so an object shown again does not drag a
 * streak from its former place.
 */
#include "game/battle/WeaponTrail.h"

#include <algorithm>

#include "engine/render/LineRenderer.h"
#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(WeaponTrail)

void WeaponTrail::Describe(eng::Fields<WeaponTrail>& f) { f.Field("MaxPoints", &WeaponTrail::MaxPoints); }

void WeaponTrail::OnEnable() {
    _points.clear();
    _lines.clear();
    _linesFound = false;
    for (auto* line : GetObject()->GetComponents<eng::LineRenderer>()) line->SetPositions({});
}

// Every frame of a flight: the points and the lines keep their room instead of being made anew.
void WeaponTrail::LateUpdate() {
    if (!_linesFound) {
        for (auto* line : GetObject()->GetComponents<eng::LineRenderer>()) _lines.emplace_back(line);
        _linesFound = true;
    }
    _points.insert(_points.begin(), GetObject()->Position());
    // With MaxPoints 6, the seventh insert is cut back to six by dropping the oldest point. The
    // max keeps a negative MaxPoints from becoming a huge size_t.
    if (static_cast<int>(_points.size()) > MaxPoints) _points.resize(static_cast<std::size_t>(std::max(MaxPoints, 0)));
    const int count = static_cast<int>(_points.size());
    for (const auto& ref : _lines) {
        eng::LineRenderer* line = ref.Get();
        if (!line) continue;
        // The points are world positions, so the line must not apply the object's own transform to
        // them.
        line->SetUseWorldSpace(true);
        line->SetPositionCount(count);
        for (int i = 0; i < count; ++i) line->SetPosition(i, _points[static_cast<std::size_t>(i)]);
    }
}
