#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {
class Renderer;
}

// Sets the sorting layer (when named) and order of the renderer on its object, when created.
class MeshRendererSortingLayer : public eng::Component {
public:
    std::string SortingLayer;
    int OrderInLayer = 0;

    void Awake() override;
    static void Describe(eng::Fields<MeshRendererSortingLayer>& f);
};

// Orders a list of renderers one after another from a starting order.
class RendererListOrderInLayer : public eng::Component {
public:
    std::vector<eng::Ref<eng::Renderer>> RendererArray;

    void Sort(int startOrder);
    static void Describe(eng::Fields<RendererListOrderInLayer>& f);
};
