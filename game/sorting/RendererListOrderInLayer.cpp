/*
 * Numbers the listed renderers by their place in the list.
 */
#include "game/sorting/RendererListOrderInLayer.h"

#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"

ENG_COMPONENT(RendererListOrderInLayer)

void RendererListOrderInLayer::Describe(eng::Fields<RendererListOrderInLayer>& f) {
    f.Field("RendererArray", &RendererListOrderInLayer::RendererArray);
}

void RendererListOrderInLayer::Sort(int startOrder) {
    // A missing renderer still uses up its number: from 10, with the second of three gone, the
    // others get 10 and 12.
    for (std::size_t i = 0; i < RendererArray.size(); ++i)
        if (eng::Renderer* r = RendererArray[i].Get()) r->SetOrderInLayer(startOrder + static_cast<int>(i));
}
