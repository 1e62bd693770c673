#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

class RenderDevice;
struct View;

// Base of everything drawn in the world. The scene renderer draws renderers by sorting layer
// (order from the settings), then OrderInLayer, then tree order.
class Renderer : public Component {
public:
    const std::string& SortingLayer() const { return _sortingLayer; }
    void SetSortingLayer(std::string name) { _sortingLayer = std::move(name); }
    int OrderInLayer() const { return _orderInLayer; }
    void SetOrderInLayer(int order) { _orderInLayer = order; }

    // Draws through `view` (world units to the device's pixels).
    virtual void Draw(RenderDevice& device, const View& view) = 0;

    static void Describe(Fields<Renderer>& f);

private:
    std::string _sortingLayer = "Default";
    int _orderInLayer = 0;
};

}  // namespace eng
