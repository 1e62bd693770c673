/*
 * Fits the reference resolution to the window and finds which canvas an object belongs to. Awake
 * registers with the UI system and takes a first size from Input; SetScreenSize then derives the
 * visible size that GetView builds on. The static lookups climb the parent chain.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace eng {

ENG_COMPONENT(Canvas)

void Canvas::Describe(Fields<Canvas>& f) {
    f.Field("ReferenceResolution", &Canvas::ReferenceResolution);
    f.Field("SortingOrder", &Canvas::SortingOrder);
    f.Field("OverrideSorting", &Canvas::OverrideSorting);
}

void Canvas::Awake() {
    UiSystem& ui = GetScene().Get<UiSystem>();
    ui.AddCanvas(this);
    SetScreenSize(GetScene().Get<Input>().ScreenSize());
}

void Canvas::SetScreenSize(Vec2 pixels) {
    _screen = pixels;
    Vec2 visible = ReferenceResolution;
    // Dividing by the smaller ratio keeps the whole reference visible: 960 x 1080 gives ratios 0.5
    // and 1, so 1920 x 2160 is shown. A zero size skips the division and shows the reference
    // itself.
    if (pixels.x > 0 && pixels.y > 0 && ReferenceResolution.x > 0 && ReferenceResolution.y > 0)
        visible = pixels / std::min(pixels.x / ReferenceResolution.x, pixels.y / ReferenceResolution.y);
    // The pixel size is already stored, so going from 1920 x 1080 to 3840 x 2160 updates the view
    // without a new layout.
    if (visible == _visible) return;
    _visible = visible;
    RectTransform::Changed();  // everything anchored to this canvas
}

View Canvas::GetView() const {
    View view;
    view.halfHeight = _visible.y / 2;
    view.screen = _screen;
    return view;
}

bool Canvas::IsRoot() const {
    for (Object* o = GetObject()->Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::RootOf(const Object* object) {
    // Overwritten at each canvas on the way up, so the outermost wins.
    Canvas* found = nullptr;
    for (const Object* o = object; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

Canvas* Canvas::SortingRootOf(const Object* object) {
    for (const Object* o = object; o; o = o->Parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->IsSortingRoot()) return c;
    return nullptr;
}

Vec2 Canvas::FromLocal(const Object& object, Vec2 local) const {
    return GetObject()->InverseTransformPoint(object.TransformPoint(local)).XY();
}

Vec2 Canvas::ToLocal(const Object& object, Vec2 canvasPoint) const {
    return object.InverseTransformPoint(GetObject()->TransformPoint(canvasPoint)).XY();
}

}  // namespace eng
