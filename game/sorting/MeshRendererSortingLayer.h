#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

// Sets the sorting layer (when named) and order of the renderer on its object, when created.
class MeshRendererSortingLayer : public eng::Component {
public:
    std::string SortingLayer;
    int OrderInLayer = 0;

    void Awake() override;
    static void Describe(eng::Fields<MeshRendererSortingLayer>& f);
};
