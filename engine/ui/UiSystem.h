#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Overlay.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/ui/PointerEventData.h"

namespace eng {

class Canvas;
class Graphic;
class Input;
class SceneRenderer;
class UiPainter;

// The scene's UI: lays the canvases out, routes the pointer to UI elements before the world
// sees it, and draws the canvases above the world. A scene service; canvases register
// themselves.
//
// Each frame, in the input phase: the canvases take the window size, positions follow their
// anchors, then a press is hit-tested against raycast targets top-most first. A press that
// lands on an element marks eng::Input as over the UI from its first frame to its release, so
// world code that checks Input::PointerOverUI() never acts on it.
class UiSystem : public System, public Overlay {
public:
    static constexpr float kDefaultDragThreshold = 10;  // canvas units a press moves before it drags

    explicit UiSystem(Scene& scene);
    ~UiSystem() override;

    void AddCanvas(Canvas* canvas);

    // Canvases in drawing order: sorting order, then tree order.
    std::vector<Canvas*> SortingRoots() const;
    // Puts every element where its anchors say for the given window size.
    void Layout(Vec2 screenPixels);

    // Raycast targets under a window position, top-most first.
    std::vector<Graphic*> RaycastAll(Vec2 pixels) const;
    // The pointer is over a raycast target, or a press that began on one is still held.
    // Hit-tested when asked (nothing in a frame pays for it otherwise), once a frame at most
    // unless the pointer or the layout changes.
    bool IsPointerOverUI() const;
    // The object a press under way landed on; null when the UI holds no press.
    Object* PressedObject() const { return _press.pressed.Get(); }

    // The window position of the centre of the UI object at a scene path; empty when there is
    // no such object, it is inactive, or it is not on a canvas. Scripts click buttons by it.
    std::optional<Vec2> ScreenPointOf(const std::string& path) const;
    std::optional<Vec2> ScreenPointOf(const Object& object) const;

    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float units) { _dragThreshold = units; }

    void Run(Phase phase, float deltaTime) override;
    int OverlayOrder() const override { return 100; }
    void DrawOverlay(RenderDevice& device) override;

private:
    struct Press {
        Ref<Object> pressed;
        Ref<Object> handler;  // nearest PointerHandler object up from `pressed`
        Ref<Object> dragger;  // nearest DragHandler object
        Ref<Canvas> canvas;   // the root canvas it happened on
        PointerEventData data;
        bool active = false;
        bool dragging = false;
    };

    void Route(Input& input);
    void BeginPress(Graphic& hit, Vec2 pixels);
    void MovePress(Vec2 pixels);
    void EndPress(Vec2 pixels);
    void UpdateEvent(Vec2 pixels);
    void DrawTree(UiPainter& painter, Object& object, bool isRoot);
    void CollectTargets(Object& object, bool isRoot, std::vector<Graphic*>& out) const;
    bool HitsThroughMasks(const Graphic& graphic, Vec2 pixels) const;

    Scene& _scene;
    SceneRenderer* _renderer = nullptr;
    std::vector<Ref<Canvas>> _canvases;
    Press _press;
    // The pointer as the input phase saw it, and the hover answer for it.
    Vec2 _pointer{};
    bool _pressing = false;
    mutable bool _hoverKnown = false;
    mutable bool _hover = false;
    mutable Vec2 _hoverPointer{};
    mutable unsigned long long _hoverStamp = 0;
    mutable unsigned long long _hoverFrame = 0;
    float _dragThreshold = kDefaultDragThreshold;
};

}  // namespace eng
