/*
 * Runs the UI's frame in two passes over one canvas list. The input phase lays the canvases out,
 * hit-tests the pointer and turns a press into handler calls; the overlay pass lays them out again
 * and draws. Hit testing walks the sorting roots and their graphics in the reverse of drawing
 * order, so what is drawn last is hit first. A press lives in one shared record from BeginPress
 * through MovePress to EndPress, and holds its targets by reference handles because handlers may
 * destroy them.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/input/ScriptTargets.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace eng {

namespace {

// The nearest object from `from` upwards with an active handler of type H.
template <class H>
Object* FindHandler(Object* from) {
    // Returns the object, not the handler, because Send later calls the matching handlers on it. A
    // disabled handler is passed over, so its parent can take the press.
    for (Object* o = from; o; o = o->Parent())
        for (auto& c : o->Components())
            if (c->IsActiveAndEnabled() && !c->IsDestroyed() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

template <class H, class Call>
void Send(const Ref<Object>& target, Call call) {
    // The target is resolved at each send, and one that is gone is skipped. The active check comes
    // right before each call, so a handler can switch off a later one on the same object.
    Object* o = target.Get();
    if (!o) return;
    for (Component* c : o->GetComponents<Component>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<H*>(c)) call(*h);
    }
}

// Sibling indices from the top of the scene: compares objects in tree order.
std::vector<int> TreeKey(const Object* object) {
    // Gathered from the object up, then reversed so that the topmost index is compared first. Keys
    // {0}, {0, 1} and {1} sort in that order: a parent, its child, then the parent's next sibling.
    std::vector<int> key;
    for (const Object* o = object; o; o = o->Parent()) key.push_back(o->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

bool ZeroScale(const Object& object) {
    // The absolute value keeps mirrored objects, with a scale of -1, visible and clickable.
    Vec3 s = object.LossyScale();
    return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f;
}

// Edges count as inside, so a point on the border of two touching rectangles is in both.
bool Inside(Rect r, Vec2 p) { return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h; }

// Goes from parents to children, so an element is placed before anything anchored inside it. The
// object passed in is not moved itself.
void SyncTree(Object& object) {
    for (auto& child : object.Children()) {
        if (!child->ActiveInHierarchy()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) rt->SyncPosition();
        SyncTree(*child);
    }
}

}  // namespace

UiSystem::UiSystem(Scene& scene) : _scene(scene), _renderer(&scene.Get<SceneRenderer>()) {
    _scene.AddSystem(this, Phase::Input);
    _renderer->AddOverlay(this);
    // Captures nothing and finds the system through the scene it is given. An object without an
    // active pointer handler on itself or above it yields no point.
    _scene.Get<ScriptTargets>().buttonCentre = [](Scene& s, const std::string& path) -> std::optional<Vec2> {
        Object* object = s.Find(path);
        if (!object || !FindHandler<PointerHandler>(object)) return std::nullopt;
        return s.Get<UiSystem>().ScreenPointOf(*object);
    };
}

UiSystem::~UiSystem() {
    _renderer->RemoveOverlay(this);
    _scene.RemoveSystem(this);
}

void UiSystem::AddCanvas(Canvas* canvas) {
    // Drops dead entries along with an earlier entry for this canvas, so registering twice leaves
    // one.
    std::erase_if(_canvases, [&](const Ref<Canvas>& c) { return !c || c == canvas; });
    _canvases.emplace_back(canvas);
}

std::vector<Canvas*> UiSystem::SortingRoots() const {
    std::vector<std::pair<Canvas*, std::vector<int>>> roots;
    for (auto& ref : _canvases) {
        Canvas* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && !c->IsDestroyed() && c->IsSortingRoot())
            roots.emplace_back(c, TreeKey(c->GetObject()));
    }
    // Tree keys break ties in sorting order: with orders 0, 0, 1 and keys {1}, {0, 2}, {0}, the
    // second canvas comes first, then the first, then the third.
    std::stable_sort(roots.begin(), roots.end(), [](auto& a, auto& b) {
        if (a.first->SortingOrder != b.first->SortingOrder) return a.first->SortingOrder < b.first->SortingOrder;
        return a.second < b.second;
    });
    std::vector<Canvas*> out;
    for (auto& r : roots) out.push_back(r.first);
    return out;
}

void UiSystem::Layout(Vec2 screenPixels) {
    for (auto& ref : _canvases) {
        Canvas* c = ref.Get();
        // Nested canvases are skipped because SyncTree reaches them from their root.
        if (!c || !c->IsRoot() || !c->GetObject()->ActiveInHierarchy()) continue;
        c->SetScreenSize(screenPixels);
        SyncTree(*c->GetObject());
    }
}

// --- hit testing ---------------------------------------------------------------------------

void UiSystem::CollectTargets(Object& object, bool isRoot, std::vector<Graphic*>& out) const {
    if (!object.ActiveInHierarchy()) return;
    // A nested canvas with its own sorting is left out of its parent's walk, as in DrawTree, so
    // that it keeps its own place in the order. The isRoot flag lets a walk start at such a
    // canvas.
    if (auto* c = object.GetComponent<Canvas>(); !isRoot && c && c->OverrideSorting && c->Enabled()) return;
    for (Graphic* g : object.GetComponents<Graphic>()) out.push_back(g);
    for (auto& child : object.Children()) CollectTargets(*child, false, out);
}

bool UiSystem::HitsThroughMasks(const Graphic& graphic, Vec2 pixels) const {
    Canvas* root = Canvas::RootOf(graphic.GetObject());
    Vec2 point = root->ToCanvas(pixels);
    // Starts at the parent, so a mask on the graphic's own object is not tested. The point is
    // taken into each mask's local space, which lets a turned mask test its turned rectangle.
    for (Object* o = graphic.GetObject()->Parent(); o; o = o->Parent()) {
        auto* mask = o->GetComponent<RectMask>();
        if (mask && mask->Enabled() && !Inside(RectTransform::LocalRectOf(*o), root->ToLocal(*o, point))) return false;
    }
    return true;
}

std::vector<Graphic*> UiSystem::RaycastAll(Vec2 pixels) const {
    std::vector<Graphic*> hits;
    auto roots = SortingRoots();
    // Both loops run backwards: if a1 and a2 on one canvas and then b1 on another are drawn, the
    // hits come out as b1, a2, a1.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
        Canvas* root = Canvas::RootOf((*it)->GetObject());
        Vec2 point = root->ToCanvas(pixels);
        std::vector<Graphic*> targets;
        CollectTargets(*(*it)->GetObject(), true, targets);
        for (auto g = targets.rbegin(); g != targets.rend(); ++g) {
            Graphic& graphic = **g;
            Object& object = *graphic.GetObject();
            if (!graphic.IsActiveAndEnabled() || !graphic.RaycastTarget() || ZeroScale(object)) continue;
            if (!CanvasGroup::BlocksRaycastsOf(object)) continue;
            if (graphic.HitTest(root->ToLocal(object, point)) && HitsThroughMasks(graphic, pixels))
                hits.push_back(&graphic);
        }
    }
    return hits;
}

// --- routing -------------------------------------------------------------------------------

void UiSystem::Run(Phase phase, float) {
    if (phase != Phase::Input) return;
    Input& input = _scene.Get<Input>();
    // Layout must precede routing, or the press would be tested against the previous positions.
    Layout(input.ScreenSize());
    Route(input);
}

void UiSystem::Route(Input& input) {
    Vec2 pixels = input.PointerPosition();
    if (input.PointerDown() && !_press.active) {
        auto hits = RaycastAll(pixels);
        if (!hits.empty()) BeginPress(*hits.front(), pixels);
    }
    // Read before EndPress clears the record, so the release frame still counts as over the UI. A
    // press that starts and ends in one frame passes through all three steps here.
    bool pressing = _press.active;
    if (pressing) {
        input.SetPointerOverUI(true);
        MovePress(pixels);
        if (!input.PointerHeld()) EndPress(pixels);
    }
    _pressing = pressing;
    _pointer = pixels;
}

bool UiSystem::IsPointerOverUI() const {
    if (_pressing) return true;
    // Anything may have moved or turned off since the last frame; within one frame only the
    // layout can change the answer.
    const unsigned long long frame = static_cast<unsigned long long>(_scene.GetClock().FrameCount());
    const unsigned long long stamp = RectTransform::LayoutStamp();
    if (!_hoverKnown || _hoverPointer != _pointer || _hoverStamp != stamp || _hoverFrame != frame) {
        _hover = !RaycastAll(_pointer).empty();
        _hoverKnown = true;
        _hoverPointer = _pointer;
        _hoverStamp = stamp;
        _hoverFrame = frame;
    }
    return _hover;
}

void UiSystem::UpdateEvent(Vec2 pixels) {
    Canvas* canvas = _press.canvas.Get();
    // If the canvas is gone the position stays put and the delta becomes zero.
    Vec2 position = canvas ? canvas->ToCanvas(pixels) : _press.data.position;
    _press.data.delta = position - _press.data.position;
    _press.data.position = position;
    _press.data.screenPosition = pixels;
}

void UiSystem::BeginPress(Graphic& hit, Vec2 pixels) {
    Object* object = hit.GetObject();
    _press = {};
    _press.active = true;
    _press.pressed = object;
    // Handler and dragger are looked up separately: pressing a button inside a draggable list can
    // give the press to the button and the drag to the list.
    _press.handler = FindHandler<PointerHandler>(object);
    _press.dragger = FindHandler<DragHandler>(object);
    _press.canvas = Canvas::RootOf(object);
    _press.data.pressed = object;
    _press.data.position = _press.canvas->ToCanvas(pixels);
    _press.data.pressPosition = _press.data.position;
    _press.data.screenPosition = pixels;
    const PointerEventData& e = _press.data;
    Send<PointerHandler>(_press.handler, [&](PointerHandler& h) { h.OnPointerDown(e); });
    Send<DragHandler>(_press.dragger, [&](DragHandler& h) { h.OnInitializeDrag(e); });
}

void UiSystem::MovePress(Vec2 pixels) {
    UpdateEvent(pixels);
    const PointerEventData& e = _press.data;
    if (!_press.dragging) {
        // Measured from the press point, so slow movement adds up. At the default 10, a press at
        // (100, 100) becomes a drag at (106, 108), exactly 10 away. Without a dragger it never
        // does, and may still click.
        bool far = Vec2::Distance(e.position, e.pressPosition) >= _dragThreshold;
        if (!far || !_press.dragger) return;
        // The press turns into a drag: the element under it lets go and will not click.
        _press.dragging = true;
        Send<PointerHandler>(_press.handler, [&](PointerHandler& h) { h.OnPointerUp(e); });
        Send<DragHandler>(_press.dragger, [&](DragHandler& h) { h.OnBeginDrag(e); });
        // The first OnDrag goes out in the same frame and carries that frame's delta, not the
        // whole distance from the press.
        Send<DragHandler>(_press.dragger, [&](DragHandler& h) { h.OnDrag(e); });
        return;
    }
    if (e.delta != Vec2{}) Send<DragHandler>(_press.dragger, [&](DragHandler& h) { h.OnDrag(e); });
}

void UiSystem::EndPress(Vec2 pixels) {
    // The record is copied and cleared first, so handlers called below already see no press held.
    Press press = _press;
    _press = {};
    const PointerEventData& e = press.data;
    if (press.dragging) {
        Send<DragHandler>(press.dragger, [&](DragHandler& h) { h.OnEndDrag(e); });
        return;
    }
    Send<PointerHandler>(press.handler, [&](PointerHandler& h) { h.OnPointerUp(e); });
    // Resolved again because OnPointerUp may have destroyed the object.
    Object* handler = press.handler.Get();
    if (!handler) return;
    auto hits = RaycastAll(pixels);
    Object* under = hits.empty() ? nullptr : hits.front()->GetObject();
    // The click needs the top-most graphic at release to be the handler's object or a descendant.
    // Pressing a button's label and releasing on its icon clicks; something now covering the
    // button prevents it.
    if (under && (under == handler || under->IsChildOf(handler)))
        Send<PointerHandler>(press.handler, [&](PointerHandler& h) { h.OnPointerClick(e); });
}

// --- drawing -------------------------------------------------------------------------------

void UiSystem::DrawOverlay(RenderDevice& device) {
    // Laid out again for the device's size, since objects may have moved after the input phase.
    // The painters copy their view, so they are built after this.
    Layout(device.Size());
    for (Canvas* canvas : SortingRoots()) {
        UiPainter painter(device, *Canvas::RootOf(canvas->GetObject()));
        DrawTree(painter, *canvas->GetObject(), true);
    }
}

void UiSystem::DrawTree(UiPainter& painter, Object& object, bool isRoot) {
    if (!object.ActiveInHierarchy()) return;
    if (auto* c = object.GetComponent<Canvas>(); !isRoot && c && c->OverrideSorting && c->Enabled()) return;
    auto* mask = object.GetComponent<RectMask>();
    bool clip = mask && mask->Enabled();
    // The clip covers the object's own graphics and its whole subtree. Both early returns come
    // before the push, so pushes and pops stay paired.
    if (clip) painter.Device().PushClip(painter.PixelBounds(object, RectTransform::LocalRectOf(object)));
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->IsActiveAndEnabled() && !ZeroScale(object)) g->Draw(painter);
    for (auto& child : object.Children()) DrawTree(painter, *child, false);
    if (clip) painter.Device().PopClip();
}

std::optional<Vec2> UiSystem::ScreenPointOf(const std::string& path) const {
    Object* object = _scene.Find(path);
    if (!object) return std::nullopt;
    return ScreenPointOf(*object);
}

std::optional<Vec2> UiSystem::ScreenPointOf(const Object& object) const {
    Canvas* root = Canvas::RootOf(&object);
    if (!root || !object.ActiveInHierarchy()) return std::nullopt;
    Rect r = RectTransform::LocalRectOf(object);
    // The rectangle's origin need not be zero: {-50, -20, 100, 40} has its centre at (0, 0).
    // Whether something covers that point is not checked.
    return root->ToPixels(root->FromLocal(object, {r.x + r.w / 2, r.y + r.h / 2}));
}

}  // namespace eng
