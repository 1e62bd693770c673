/*
 * Scrolls by changing the content's anchored position while the viewport stays where it is. Drag
 * events and Advance, which LateUpdate runs, each work out a wanted position, use Offset to see
 * how far it overshoots, and pass it to SetContentPosition, which holds locked axes still and
 * reports the change. During a drag Advance measures the speed; after release it spends that speed
 * on coasting or hands it to the spring. Bounds are compared in the viewport's local space.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace eng {

ENG_COMPONENT(ScrollView)

void ScrollView::Describe(Fields<ScrollView>& f) {
    f.Field("Content", &ScrollView::Content);
    f.Field("Viewport", &ScrollView::Viewport);
    f.Field("Horizontal", &ScrollView::Horizontal);
    f.Field("Vertical", &ScrollView::Vertical);
    f.Field("MovementType", &ScrollView::Movement);
    f.Field("Elasticity", &ScrollView::Elasticity);
    f.Field("Inertia", &ScrollView::Inertia);
    f.Field("DecelerationRate", &ScrollView::DecelerationRate);
    f.Field("Clip", &ScrollView::Clip);
}

static float Axis(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
static float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// A stretch past the end shows as less and less the further it goes.
static float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    float sign = overStretch < 0 ? -1.0f : 1.0f;
    // The result approaches viewSize however far the pull goes: in a view of 100, a stretch of 100
    // shows as about 35 and one of 200 as about 52.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * sign;
}

void ScrollView::Awake() {
    if (Clip && !ViewportObject().GetComponent<RectMask>()) ViewportObject().AddComponent<RectMask>();
    // Without this starting point the first speed measured would include the distance from zero to
    // the content's place.
    if (Content) _previousPosition = Content->AnchoredPosition();
}

void ScrollView::OnDisable() {
    // With the flag cleared, further drag and end events of the same press do nothing until a new
    // drag begins.
    _dragging = false;
    _velocity = {};
}

Object& ScrollView::ViewportObject() const { return Viewport ? *Viewport->GetObject() : *GetObject(); }

ScrollView::Bounds ScrollView::ViewBounds() const {
    Rect r = RectTransform::LocalRectOf(ViewportObject());
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    Object& view = ViewportObject();
    Object& content = *Content->GetObject();
    Rect r = Content->LocalRect();
    // Starts inside out so that the first corner sets both ends. Taking all four corners gives an
    // upright box even when the content is rotated or scaled.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        Vec2 p = view.InverseTransformPoint(content.TransformPoint(corner)).XY();
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view behaves as if it filled it, around its pivot.
    Bounds v = ViewBounds();
    Vec2 pivot = Content->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Axis(v.Size(), axis) - Axis(b.Size(), axis);
        if (excess <= 0) continue;
        // A view 300 high with content 100 high has an excess of 200. With pivot y 1 all of it
        // goes below, so a short list rests at the top; with 0.5 each side gets 100.
        Axis(b.min, axis) -= excess * Axis(pivot, axis);
        Axis(b.max, axis) += excess * (1 - Axis(pivot, axis));
    }
    return b;
}

Vec2 ScrollView::Offset(Vec2 delta) const {
    Vec2 offset{};
    if (Movement == MovementType::Unrestricted || !Content) return offset;
    Bounds view = ViewBounds(), content = ContentBounds();
    const bool enabled[2] = {Horizontal, Vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        // A negative minOffset means a gap at the low end, a positive maxOffset one at the high
        // end. View 0 to 100, content 0 to 300, delta 20: the content would start at 20, so the
        // answer is -20. The small tolerance keeps rounding errors from counting as a gap.
        float minOffset = Axis(view.min, axis) - (Axis(content.min, axis) + Axis(delta, axis));
        float maxOffset = Axis(view.max, axis) - (Axis(content.max, axis) + Axis(delta, axis));
        if (minOffset < -0.001f)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, axis) = maxOffset;
    }
    return offset;
}

Vec2 ScrollView::NormalizedPosition() {
    if (!Content) return {};
    Bounds view = ViewBounds(), content = ContentBounds();
    Vec2 out{};
    for (int axis = 0; axis < 2; ++axis) {
        float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
        // Content from -50 to 250 in a view from 0 to 100 hides 200, and 50 of that lies before
        // the view, which gives 0.25. With nothing hidden the division is avoided and the result
        // is 0 or 1.
        if (hidden > 0.001f)
            Axis(out, axis) = (Axis(view.min, axis) - Axis(content.min, axis)) / hidden;
        else
            Axis(out, axis) = Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
    }
    return out;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
    SetNormalizedPosition(position.x, 0);
    SetNormalizedPosition(position.y, 1);
}

void ScrollView::SetNormalizedPosition(float value, int axis) {
    if (!Content) return;
    Bounds view = ViewBounds(), content = ContentBounds();
    float hidden = Axis(content.Size(), axis) - Axis(view.Size(), axis);
    // The inverse of NormalizedPosition: 0.25 with 200 hidden puts the content's low edge 50
    // before the view's.
    float wantedMin = Axis(view.min, axis) - value * hidden;
    Vec2 position = Content->AnchoredPosition();
    float move = wantedMin - Axis(content.min, axis);
    if (std::fabs(move) < 0.01f) return;
    Axis(position, axis) += move;
    SetContentPosition(position);
    _velocity = {};
    // Keeps the jump from being measured as drag speed in the next Advance.
    _previousPosition = position;
}

void ScrollView::SetContentPosition(Vec2 position) {
    if (!Horizontal) position.x = Content->AnchoredPosition().x;
    if (!Vertical) position.y = Content->AnchoredPosition().y;
    // Leaving early here means ValueChanged fires only when the content really moves. Its argument
    // needs both bounds, so it is worked out only if someone listens.
    if (position == Content->AnchoredPosition()) return;
    Content->SetAnchoredPosition(position);
    if (ValueChanged.HasConnections()) ValueChanged.Emit(NormalizedPosition());
}

Vec2 ScrollView::PointerInViewport(const PointerEventData& e) const {
    Canvas* root = Canvas::RootOf(GetObject());
    return root ? root->ToLocal(ViewportObject(), e.position) : e.position;
}

void ScrollView::OnBeginDrag(const PointerEventData& e) {
    if (!IsActiveAndEnabled() || !Content) return;
    _dragging = true;
    _velocity = {};
    // OnDrag works from these two start values rather than adding up deltas, so the content stays
    // under the pointer and rounding does not build up.
    _pointerStart = PointerInViewport(e);
    _contentStart = Content->AnchoredPosition();
    DragBegan.Emit(e);
}

void ScrollView::OnDrag(const PointerEventData& e) {
    if (!_dragging || !Content) return;
    Vec2 position = _contentStart + (PointerInViewport(e) - _pointerStart);
    // Offset measures the content where it is now, so it needs the move from there and not from
    // the start of the drag.
    Vec2 offset = Offset(position - Content->AnchoredPosition());
    position += offset;
    if (Movement == MovementType::Elastic) {
        Bounds view = ViewBounds();
        // The position now sits exactly at the end, and the softened stretch is put back on top.
        // In a view of 100, an overshoot of 20 has offset -20 and ends up about 9.9 past the end.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.Size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.Size().y);
    }
    SetContentPosition(position);
    Dragged.Emit(e);
}

void ScrollView::OnEndDrag(const PointerEventData& e) {
    if (!_dragging) return;
    // The velocity is left as it is, and Advance coasts with it from the next step.
    _dragging = false;
    DragEnded.Emit(e);
}

void ScrollView::LateUpdate() { Advance(Time().UnscaledDeltaTime()); }

void ScrollView::Advance(float dt) {
    if (!Content || dt <= 0) return;
    Vec2 position = Content->AnchoredPosition();
    Vec2 offset = Offset({});
    if (!_dragging && (offset != Vec2{} || _velocity != Vec2{})) {
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(_velocity, axis);
            // The spring comes before inertia and works on the same speed, so content that coasts
            // past an end carries its motion into the spring.
            if (Movement == MovementType::Elastic && Axis(offset, axis) != 0) {
                float& p = Axis(position, axis);
                p = SmoothDamp(p, p + Axis(offset, axis), speed, Elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
            } else if (Inertia) {
                // Raising the rate to dt makes the decay independent of the frame rate: at 0.135,
                // a speed of 1000 is 135 after one second in 30 steps or in 60. Below 1 unit per
                // second it stops, as the decay alone would go on creeping.
                speed *= std::pow(DecelerationRate, dt);
                if (std::fabs(speed) < 1) speed = 0;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        // The new position is not written yet, so Offset gets the pending move and cuts it back to
        // the end.
        if (Movement == MovementType::Clamped) position += Offset(position - Content->AnchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && Inertia) {
        Vec2 current = Content->AnchoredPosition();
        Vec2 measured = (current - _previousPosition) / dt;
        // Blends towards the measured speed: a sixth of the way at 60 frames per second, all of it
        // from a dt of 0.1 up. Holding still before letting go therefore fades the speed out, and
        // the content does not fly off.
        _velocity = _velocity + (measured - _velocity) * std::min(1.0f, dt * 10);
    }
    _previousPosition = Content->AnchoredPosition();
}

}  // namespace eng
