/*
 * Works out the drawing colour and hit area shared by visible elements, afresh on each call.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void Graphic::Describe(Fields<Graphic>& f) {
    f.Property("Color", &Graphic::SetColor);
    f.Property("RaycastTarget", &Graphic::SetRaycastTarget);
}

Rect Graphic::LocalRect() const { return RectTransform::LocalRectOf(*GetObject()); }

Color Graphic::DrawColor() const {
    return {_color.r * _stateTint.r, _color.g * _stateTint.g, _color.b * _stateTint.b,
            _color.a * _stateTint.a * CanvasGroup::AlphaOf(*GetObject())};
}

bool Graphic::HitTest(Vec2 local) const {
    Rect r = LocalRect();
    // All four edges count as inside, so elements that touch both accept a point on their common
    // edge.
    return local.x >= r.x && local.x <= r.x + r.w && local.y >= r.y && local.y <= r.y + r.h;
}

}  // namespace eng
