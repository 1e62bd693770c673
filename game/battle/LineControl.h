#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class SpriteRenderer;
}

// The dotted flight preview: the dots crawl from each point of the path to the next, one step
// every half second, and the phone ticks whenever the number of points changes.
class LineControl : public eng::Component {
public:
    std::vector<eng::Ref<eng::Object>> PointTransArray;

    // Points in world coordinates.
    void SetPosition(const std::vector<eng::Vec3>& points);
    const std::vector<eng::Vec3>& Points() const { return _posList; }
    void Update() override;
    static void Describe(eng::Fields<LineControl>& f);

private:
    void GatherRenderers();
    void ShowDot(std::size_t k, bool show);

    std::vector<eng::Vec3> _posList;
    int _count = -1;
    double _changeTime = 0;
    std::vector<eng::Ref<eng::SpriteRenderer>> _srList;
    bool _srGathered = false;
};
