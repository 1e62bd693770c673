/*
 * Copies the sorting layer and order from the template fields to the renderer beside it on Awake;
 * an empty layer name leaves the renderer's layer alone, and without a renderer nothing happens.
 */
#include "game/sorting/MeshRendererSortingLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(MeshRendererSortingLayer)

void MeshRendererSortingLayer::Describe(eng::Fields<MeshRendererSortingLayer>& f) {
    f.Field("SortingLayer", &MeshRendererSortingLayer::SortingLayer);
    f.Field("OrderInLayer", &MeshRendererSortingLayer::OrderInLayer);
}

void MeshRendererSortingLayer::Awake() {
    eng::Renderer* renderer = GetComponent<eng::Renderer>();
    if (!renderer) return;
    if (!SortingLayer.empty()) renderer->SetSortingLayer(SortingLayer);
    renderer->SetOrderInLayer(OrderInLayer);
}
