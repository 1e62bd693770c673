/*
 * Draws a frame in a fixed order: background, world renderers, physics outlines, then overlays, so
 * later stages lie on top. The camera's view turns world points into pixels for the world and the
 * outlines, while overlays get the device alone. _entries is scratch space refilled for each world
 * pass, and _cameras is a cache that MainCamera rebuilds when its stamps are out of date. Overlays
 * are borrowed pointers, so they must be removed before they are destroyed.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/Scene.h"

namespace eng {
SceneRenderer::SceneRenderer(Scene& scene) : _scene(scene) {}

// Depth first, so that the stable sort leaves ties in tree order.
void SceneRenderer::Collect(const Object& object, const SortingLayers& layers) {
    // An inactive object hides its whole subtree, as the walk stops here.
    if (!object.ActiveInHierarchy()) return;
    for (auto& c : object.Components())
        if (auto* r = Object::As<Renderer>(c.get()); r && r->Enabled() && !r->IsDestroyed())
            _entries.push_back({r, layers.Rank(r->SortingLayer()), r->OrderInLayer()});
    for (auto& child : object.Children()) Collect(*child, layers);
}

Camera* SceneRenderer::MainCamera() const {
    // A battle makes and destroys objects all the time, hardly ever a camera. Only with two or
    // more can a change of the tree's shape change which comes first.
    const bool reordered = _cameras.size() > 1 && _camerasStamp != Object::StructureStamp();
    // The stamps cover creation and tree order only. Enabled, active and main states are read
    // below on each call, so switching cameras needs no rebuild.
    if (_camerasMade != Camera::Made() || reordered) {
        _camerasMade = Camera::Made();
        _camerasStamp = Object::StructureStamp();
        _cameras.clear();
        for (auto& root : _scene.Roots())
            for (Camera* cam : root->GetComponentsInChildren<Camera>(true)) _cameras.emplace_back(cam);
    }
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : _cameras) {
        Camera* cam = ref.Get();
        // A camera destroyed since the last rebuild leaves an empty reference, which is skipped.
        if (!cam || !cam->Enabled() || !cam->GetObject()->ActiveInHierarchy() || cam->IsDestroyed()) continue;
        if (cam->IsMain()) return cam;
        if (!first) first = cam;
    }
    return first;
}

View SceneRenderer::WorldView(Vec2 screen) const {
    if (Camera* cam = MainCamera()) return cam->ViewFor(screen);
    View v;
    v.screen = screen;
    return v;
}

void SceneRenderer::Render(RenderDevice& device) {
    Camera* cam = MainCamera();
    device.BeginFrame(cam ? cam->BackgroundColor() : Color::Black());
    const View view = WorldView(device.Size());
    DrawWorld(device, view);
    DrawPhysicsOutlines(device, view);
    DrawOverlays(device);
    device.EndFrame();
}

void SceneRenderer::DrawWorld(RenderDevice& device, const View& view) {
    _entries.clear();
    const auto& layers = _scene.Get<SortingLayers>();
    for (auto& root : _scene.Roots()) Collect(*root, layers);
    // Layer rank decides before order: rank 0 with order 9 is drawn under rank 1 with order -5.
    std::stable_sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.order < b.order;
    });
    for (auto& e : _entries) e.renderer->Draw(device, view);
}

void SceneRenderer::DrawPhysicsOutlines(RenderDevice& device, const View& view) {
    PhysicsWorld* physics = _scene.Find<PhysicsWorld>();
    if (!physics || !physics->DebugDraw()) return;
    std::vector<Vec2> pixels;
    for (const DebugOutline& outline : physics->DebugOutlines()) {
        pixels.clear();
        // Converted before drawing, so the line stays 2 pixels wide at each zoom.
        for (Vec2 p : outline.Points) pixels.push_back(view.ToPixels(p));
        Color color = outline.IsTrigger ? Color(1, 0.85f, 0.2f) : (outline.IsStatic ? Color(0.5f, 0.7f, 0.5f) : Color(0.3f, 1, 0.4f));
        device.DrawPolyline(pixels, 2, color, true);
    }
}

void SceneRenderer::AddOverlay(Overlay* overlay) {
    // Adding an overlay twice keeps one entry, so it is drawn once.
    if (std::find(_overlays.begin(), _overlays.end(), overlay) == _overlays.end()) _overlays.push_back(overlay);
}

void SceneRenderer::RemoveOverlay(Overlay* overlay) {
    _overlays.erase(std::remove(_overlays.begin(), _overlays.end(), overlay), _overlays.end());
}

void SceneRenderer::DrawOverlays(RenderDevice& device) {
    // Sorting a copy keeps _overlays in the order of registration, which decides between equal
    // orders.
    auto sorted = _overlays;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Overlay* a, Overlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
    for (Overlay* o : sorted) o->DrawOverlay(device);
}

}  // namespace eng
