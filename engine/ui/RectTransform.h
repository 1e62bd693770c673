#pragma once
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace eng {

// Places a UI element inside its parent's rectangle. Anchors are fractions of the parent's
// rectangle (0,0 bottom-left, 1,1 top-right); when they differ on an axis the element
// stretches with the parent on that axis. The pivot (fractions of the element's own
// rectangle) is the object's position; the anchored position is the pivot's offset from
// the anchor point, in canvas units.
//
// The object's local position is kept equal to the pivot's place in the parent. A tween or
// script that moves the object directly moves the anchored position with it, so both ways
// of placing an element agree.
class RectTransform : public Component {
public:
    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 AnchoredPosition();
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // The element's rectangle in its own local space (canvas units, around the pivot).
    Rect LocalRect() const;
    Vec2 Size() const;
    void SetSize(Vec2 size);  // keeps the anchors: the size delta takes up the difference
    void SetWidth(float width) { SetSize({width, Size().y}); }
    void SetHeight(float height) { SetSize({Size().x, height}); }

    // The rectangle that anchors and stretch refer to: the parent's rectangle in the parent's
    // local space. The canvas gives its visible area; an object without a RectTransform
    // passes its own parent's rectangle through.
    static Rect ParentRectOf(const Object& object);
    static Rect LocalRectOf(const Object& object);

    // Rectangles are kept until something they depend on changes: a rect transform's anchors,
    // pivot or size, a canvas's visible area, or the shape of the tree. This stamp moves then.
    static unsigned long long LayoutStamp();
    // For whatever else changes what rectangles come out (a canvas's visible area).
    static void Changed();

    // Moves the object to where its anchors put it, or takes up a move made from outside.
    // The UI system calls it top-down every frame.
    void SyncPosition();

    void Awake() override { SyncPosition(); }

    static void Describe(Fields<RectTransform>& f);

private:
    // Template fields only store: the tree is not complete while they are read.
    void ReadAnchorMin(Vec2 v) { _anchorMin = v, Changed(); }
    void ReadAnchorMax(Vec2 v) { _anchorMax = v, Changed(); }
    void ReadPivot(Vec2 v) { _pivot = v, Changed(); }
    void ReadSizeDelta(Vec2 v) { _sizeDelta = v, Changed(); }
    void ReadAnchoredPosition(Vec2 v) {
        _anchoredPosition = v;
        _anchoredGiven = true;
    }
    Vec2 AnchorOffset(const Rect& parent) const;
    Vec2 ComputeSize() const;
    template <class Change>
    void Relayout(Change change);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    Vec2 _anchoredPosition{};
    bool _anchoredGiven = false;  // set from the template or code, not yet taken from the object
    bool _synced = false;
    Vec2 _writtenLocal{};   // the local position this component last wrote
    Vec2 _writtenOffset{};  // the anchor offset it was written with
    mutable Vec2 _size{};
    mutable unsigned long long _sizeStamp = 0;  // the layout stamp `_size` was computed at
};

}  // namespace eng
