/*
 * Applies drawing order to renderers: one component sets its own object's renderer on Awake, the
 * other numbers a list when Sort is called.
 */
#include "game/core/SortingComponents.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(MeshRendererSortingLayer)
ENG_COMPONENT(RendererListOrderInLayer)

void MeshRendererSortingLayer::Describe(eng::Fields<MeshRendererSortingLayer>& f) {
    f.Field("SortingLayer", &MeshRendererSortingLayer::SortingLayer);
    f.Field("OrderInLayer", &MeshRendererSortingLayer::OrderInLayer);
}

void MeshRendererSortingLayer::Awake() {
    eng::Renderer* renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    if (!SortingLayer.empty()) renderer->SetSortingLayer(SortingLayer);
    // The order is written even when no layer is named, so the default 0 replaces the renderer's
    // own order.
    renderer->SetOrderInLayer(OrderInLayer);
}

void RendererListOrderInLayer::Describe(eng::Fields<RendererListOrderInLayer>& f) {
    f.Field("RendererArray", &RendererListOrderInLayer::RendererArray);
}

void RendererListOrderInLayer::Sort(int startOrder) {
    // An empty entry still uses up its number: from 5, with the second of three missing, the
    // others get 5 and 7.
    for (std::size_t i = 0; i < RendererArray.size(); ++i)
        if (eng::Renderer* r = RendererArray[i].Get()) r->SetOrderInLayer(startOrder + static_cast<int>(i));
}
