/*
 * Turns anchors, pivot and size delta into a rectangle, and keeps the object's local position and
 * the anchored position in step. Sizes are worked out from the parent's rectangle, up the tree,
 * and cached against the layout stamp, so whatever changes an input must also move the stamp.
 * Setters go through Relayout; template readers only store, and SyncPosition does the placing
 * later.
 */
#include "engine/ui/RectTransform.h"

#include <atomic>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"

namespace eng {

ENG_COMPONENT(RectTransform)

void RectTransform::Describe(Fields<RectTransform>& f) {
    f.Property("AnchorMin", &RectTransform::ReadAnchorMin);
    f.Property("AnchorMax", &RectTransform::ReadAnchorMax);
    f.Property("Pivot", &RectTransform::ReadPivot);
    f.Property("AnchoredPosition", &RectTransform::ReadAnchoredPosition);
    f.Property("SizeDelta", &RectTransform::ReadSizeDelta);
}

namespace {

std::atomic<unsigned long long> gLayoutChanges{0};

Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

}  // namespace

unsigned long long RectTransform::LayoutStamp() {
    // Both only grow, so their sum moves whenever either does.
    return gLayoutChanges.load(std::memory_order_relaxed) + Object::StructureStamp();
}

void RectTransform::Changed() { gLayoutChanges.fetch_add(1, std::memory_order_relaxed); }

// A root canvas wins over a RectTransform on the same object. A plain object hands on its parent's
// rectangle shifted into its own space: a left edge at -50 seen from an object at x 10 becomes
// -60.
Rect RectTransform::LocalRectOf(const Object& object) {
    if (auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->IsRoot()) return canvas->LocalRect();
    if (auto* rt = object.GetComponent<RectTransform>()) return rt->LocalRect();
    Rect r = ParentRectOf(object);
    Vec3 p = object.LocalPosition();
    return {r.x - p.x, r.y - p.y, r.w, r.h};
}

Rect RectTransform::ParentRectOf(const Object& object) {
    if (!object.Parent()) return {};
    return LocalRectOf(*object.Parent());
}

Vec2 RectTransform::Size() const {
    const unsigned long long stamp = LayoutStamp();
    if (_sizeStamp != stamp) {
        _size = ComputeSize();
        _sizeStamp = stamp;
    }
    return _size;
}

Vec2 RectTransform::ComputeSize() const {
    Rect parent = ParentRectOf(*GetObject());
    // Anchors 0 to 1 in a parent 800 wide with a delta of -20 give 780; equal anchors leave the
    // delta alone as the size.
    return Mul(_anchorMax - _anchorMin, {parent.w, parent.h}) + _sizeDelta;
}

Rect RectTransform::LocalRect() const {
    Vec2 size = Size();
    return {-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y};
}

void RectTransform::SetSize(Vec2 size) {
    Rect parent = ParentRectOf(*GetObject());
    SetSizeDelta(size - Mul(_anchorMax - _anchorMin, {parent.w, parent.h}));
}

Vec2 RectTransform::AnchorOffset(const Rect& parent) const {
    Vec2 origin{parent.x, parent.y}, size{parent.w, parent.h};
    Vec2 a0 = origin + Mul(size, _anchorMin);
    Vec2 a1 = origin + Mul(size, _anchorMax);
    // When the anchors differ, the pivot picks the reference point between them: anchors at -200
    // and 200 with pivot 0.25 give -100.
    return a0 + Mul(a1 - a0, _pivot);
}

Vec2 RectTransform::AnchoredPosition() {
    SyncPosition();
    return _anchoredPosition;
}

void RectTransform::SyncPosition() {
    Object& self = *GetObject();
    Vec3 local = self.LocalPosition();
    Vec2 offset = AnchorOffset(ParentRectOf(self));
    // An outside move is measured against the offset of the last write, so a parent resized
    // meanwhile does not distort it. Written offset 100, object moved to 150, new offset 200: the
    // anchored position becomes 50 and the object goes to 250.
    if (!_synced && !_anchoredGiven)
        _anchoredPosition = local.XY() - offset;  // placed by its transform alone
    else if (_synced && !_anchoredGiven && !(local.XY() == _writtenLocal))
        _anchoredPosition = local.XY() - _writtenOffset;  // moved from outside
    _anchoredGiven = false;
    _synced = true;
    _writtenOffset = offset;
    _writtenLocal = offset + _anchoredPosition;
    if (!(_writtenLocal == local.XY())) self.SetLocalPosition({_writtenLocal.x, _writtenLocal.y, local.z});
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    ReadAnchoredPosition(v);
    SyncPosition();
}

// Changing anchors, pivot or size keeps the anchored position, as a layout tool would.
template <class Change>
void RectTransform::Relayout(Change change) {
    // Takes up an outside move first; the later SetAnchoredPosition marks the value as given,
    // which makes SyncPosition ignore where the object stands.
    SyncPosition();
    change();
    Changed();
    SetAnchoredPosition(_anchoredPosition);
}

void RectTransform::SetAnchorMin(Vec2 v) { Relayout([&] { _anchorMin = v; }); }
void RectTransform::SetAnchorMax(Vec2 v) { Relayout([&] { _anchorMax = v; }); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) { Relayout([&] { _anchorMin = min, _anchorMax = max; }); }
void RectTransform::SetPivot(Vec2 v) { Relayout([&] { _pivot = v; }); }
void RectTransform::SetSizeDelta(Vec2 v) { Relayout([&] { _sizeDelta = v; }); }

}  // namespace eng
