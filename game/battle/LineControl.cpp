/*
 * Moves a row of dots along a path and hides the dots that have no segment to run on. SetPosition
 * stores the path and, when its length changes, restarts the crawl; Update then places the dots
 * from the stored points each frame. Visibility goes through sprite renderers gathered on the
 * first SetPosition.
 */
#include "game/battle/LineControl.h"

#include <cmath>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Outputs.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "game/services/HapticManager.h"

ENG_COMPONENT(LineControl)

void LineControl::Describe(eng::Fields<LineControl>& f) { f.Field("PointTransArray", &LineControl::PointTransArray); }

void LineControl::SetPosition(const std::vector<eng::Vec3>& points) {
    const int count = static_cast<int>(points.size());
    // _count starts at -1, so even an empty first path counts as a change and the renderers are
    // gathered before ShowDot needs them.
    if (count != _count) {
        _changeTime = Time().Time();
        _count = count;
        HapticManager::Instance().Light();
        GatherRenderers();
    }
    _posList = points;
    // With no path left the dots would stay where the last one put them.
    if (_count <= 0)
        for (std::size_t k = 0; k < PointTransArray.size(); ++k) ShowDot(k, false);
}

void LineControl::Update() {
    if (_count <= 0) return;
    const double t = (Time().Time() - _changeTime) * 2;
    const float phase = static_cast<float>(t - std::floor(t));
    // The dots are only ever seen: a run that draws nothing leaves them where they are.
    const eng::Outputs* outputs = GetScene().Find<eng::Outputs>();
    const bool drawn = !outputs || outputs->pixels;
    for (std::size_t k = 0; k < PointTransArray.size(); ++k) {
        // Dot k runs from point k to point k + 1, so 8 points show at most 7 dots.
        const bool onPath = k + 1 < _posList.size();
        if (drawn && onPath && PointTransArray[k])
            PointTransArray[k]->SetPosition(eng::Vec3::Lerp(_posList[k], _posList[k + 1], phase));
        ShowDot(k, onPath);
    }
}

void LineControl::GatherRenderers() {
    if (_srGathered) return;
    _srGathered = true;
    _srList.clear();
    // A missing dot still gets a null entry, which keeps both lists on the same index.
    for (auto& dot : PointTransArray) _srList.emplace_back(dot ? dot->GetComponent<eng::SpriteRenderer>() : nullptr);
}

void LineControl::ShowDot(std::size_t k, bool show) {
    if (k < _srList.size() && _srList[k]) _srList[k]->SetEnabled(show);
}
