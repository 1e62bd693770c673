#pragma once
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Signal.h"
#include "engine/ui/DragHandler.h"

namespace eng {

class RectTransform;

enum class MovementType { Unrestricted, Elastic, Clamped };

template <>
struct EnumNames<MovementType> {
    static constexpr bool kDefined = true;
    static constexpr std::pair<MovementType, const char*> kNames[] = {
        {MovementType::Unrestricted, "Unrestricted"}, {MovementType::Elastic, "Elastic"}, {MovementType::Clamped, "Clamped"}};
};

// Moves a content rectangle inside a viewport by dragging: horizontally and/or vertically,
// coasting after release (the speed decays by DecelerationRate per second), with ends that
// spring back (elastic) or stop hard (clamped). The viewport clips its content. Runs on real
// time, so lists scroll while the game is paused.
//
// Drags that start on buttons inside reach it too: a drag goes to the nearest drag handler up
// the tree from the pressed element.
class ScrollView : public Component, public DragHandler {
public:
    Ref<RectTransform> Content;
    Ref<RectTransform> Viewport;  // defaults to the scroll view's own rectangle
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    float Elasticity = 0.1f;  // seconds to spring back
    bool Inertia = true;
    float DecelerationRate = 0.135f;  // share of the speed left after one second
    bool Clip = true;

    // 0 at the left or bottom end, 1 at the right or top end.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    // For other components (a pager snapping to pages, for instance). ValueChanged carries
    // the new normalised position.
    Signal<const PointerEventData&> DragBegan;
    Signal<const PointerEventData&> Dragged;
    Signal<const PointerEventData&> DragEnded;
    Signal<Vec2> ValueChanged;

    void OnInitializeDrag(const PointerEventData& e) override { StopMovement(); }
    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    // One step of coasting and springing; LateUpdate calls it with the real frame time.
    void Advance(float deltaTime);

    static void Describe(Fields<ScrollView>& f);

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 Size() const { return max - min; }
    };
    Object& ViewportObject() const;
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to lie back inside the view after moving by `delta`.
    Vec2 Offset(Vec2 delta) const;
    Vec2 PointerInViewport(const PointerEventData& e) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentPosition(Vec2 position);

    bool _dragging = false;
    Vec2 _pointerStart{};
    Vec2 _contentStart{};
    Vec2 _velocity{};
    Vec2 _previousPosition{};
};

}  // namespace eng
