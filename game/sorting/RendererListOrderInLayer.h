#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Renderer;
}

// Orders a list of renderers one after another from a starting order.
class RendererListOrderInLayer : public eng::Component {
public:
    std::vector<eng::Ref<eng::Renderer>> RendererArray;

    void Sort(int startOrder);
    static void Describe(eng::Fields<RendererListOrderInLayer>& f);
};
