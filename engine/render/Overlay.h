#pragma once

namespace eng {

class RenderDevice;

// Drawn in screen space after every camera has drawn the world: UI canvases, debug readouts.
// Register with SceneRenderer::AddOverlay (and remove before going away).
class Overlay {
public:
    virtual ~Overlay() = default;
    // Lower first; equal orders draw in the order they were added.
    virtual int OverlayOrder() const { return 0; }
    virtual void DrawOverlay(RenderDevice& device) = 0;
};

}  // namespace eng
