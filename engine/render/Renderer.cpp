/*
 * Registers the renderer component and routes its two sorting properties through their setters.
 */
#include "engine/render/Renderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(Renderer)

void Renderer::Describe(Fields<Renderer>& f) {
    f.Property("SortingLayer", &Renderer::SetSortingLayer);
    f.Property("OrderInLayer", &Renderer::SetOrderInLayer);
}

}  // namespace eng
