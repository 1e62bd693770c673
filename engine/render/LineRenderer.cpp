/*
 * Projects the points through the view into a reused pixel buffer and hands the device a single
 * polyline.
 */
#include "engine/render/LineRenderer.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/View.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(LineRenderer)

void LineRenderer::Draw(RenderDevice& device, const View& view) {
    if (_points.size() < 2 || _color.a <= 0 || _width <= 0) return;
    _pixels.clear();
    for (const Vec3& p : _points)
        _pixels.push_back(view.ToPixels((_useWorldSpace ? p : GetObject()->TransformPoint(p)).XY()));
    // Only the view scales the width, not the object's transform: 4 units at 1.5 pixels per unit
    // draw 6 pixels wide.
    device.DrawPolyline(_pixels, _width * view.PixelsPerUnit(), _color, _loop);
}

void LineRenderer::Describe(Fields<LineRenderer>& f) {
    f.Inherit<Renderer>();
    f.Field("Positions", &LineRenderer::_points);
    f.Field("UseWorldSpace", &LineRenderer::_useWorldSpace);
    f.Field("Loop", &LineRenderer::_loop);
    f.Field("Width", &LineRenderer::_width);
    f.Field("Color", &LineRenderer::_color);
}

}  // namespace eng
