#pragma once
#include <vector>

#include "engine/render/View.h"
#include "engine/scene/Ref.h"

namespace eng {

class Camera;
class Object;
class SortingLayers;
class Overlay;
class RenderDevice;
class Renderer;
class Scene;

// Draws a scene's frame: the world through the main camera, sorted by sorting layer, order in
// layer and tree order, the physics outlines when asked for, then the overlays (UI). A scene
// service.
class SceneRenderer {
public:
    explicit SceneRenderer(Scene& scene);

    void Render(RenderDevice& device);

    void AddOverlay(Overlay* overlay);
    void RemoveOverlay(Overlay* overlay);

    // The first enabled camera marked main, else the first enabled camera; null when none.
    Camera* MainCamera() const;
    // The main camera's view for a target of `screen` pixels (a default view without camera).
    View WorldView(Vec2 screen) const;

private:
    struct Entry {
        Renderer* renderer;
        int rank;
        int order;
    };
    void Collect(const Object& object, const SortingLayers& layers);
    void DrawWorld(RenderDevice& device, const View& view);
    // Collider outlines, when the physics world's debug drawing is on (off by default).
    void DrawPhysicsOutlines(RenderDevice& device, const View& view);
    void DrawOverlays(RenderDevice& device);

    Scene& _scene;
    // Every camera in the tree, in tree order, found again only when a camera was made or,
    // with several, when the tree's shape changed: the main camera is asked for many times a frame.
    mutable std::vector<Ref<Camera>> _cameras;
    mutable unsigned long long _camerasMade = ~0ull;
    mutable unsigned long long _camerasStamp = 0;
    std::vector<Overlay*> _overlays;
    std::vector<Entry> _entries;
};

}  // namespace eng
