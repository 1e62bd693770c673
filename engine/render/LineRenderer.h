#pragma once
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/scene/Tintable.h"

namespace eng {

// A polyline of constant width in world units; its points are world positions or local to
// its object (then they follow the object's transform).
class LineRenderer : public Renderer, public Tintable {
public:
    int PositionCount() const { return static_cast<int>(_points.size()); }
    void SetPositionCount(int count) { _points.resize(count < 0 ? 0 : static_cast<std::size_t>(count)); }
    Vec3 GetPosition(int index) const { return _points[static_cast<std::size_t>(index)]; }
    void SetPosition(int index, Vec3 point) { _points[static_cast<std::size_t>(index)] = point; }
    void SetPositions(std::vector<Vec3> points) { _points = std::move(points); }
    const std::vector<Vec3>& Positions() const { return _points; }

    bool UseWorldSpace() const { return _useWorldSpace; }
    void SetUseWorldSpace(bool world) { _useWorldSpace = world; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Width() const { return _width; }
    void SetWidth(float units) { _width = units; }
    Color Tint() const override { return _color; }
    void SetTint(Color color) override { _color = color; }

    void Draw(RenderDevice& device, const View& view) override;

    static void Describe(Fields<LineRenderer>& f);

private:
    std::vector<Vec3> _points;
    bool _useWorldSpace = true;
    bool _loop = false;
    float _width = 4;
    Color _color = Color::White();
    std::vector<Vec2> _pixels;  // reused between frames
};

}  // namespace eng
