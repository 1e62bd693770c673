#include "engine/render/Camera.h"

#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(Camera)

View Camera::ViewFor(Vec2 screenPixels) const {
    View v;
    v.center = GetObject()->Position().XY();
    v.halfHeight = _halfHeight;
    v.screen = screenPixels;
    return v;
}

void Camera::Describe(Fields<Camera>& f) {
    f.Property("HalfHeight", &Camera::SetHalfHeight);
    f.Property("BackgroundColor", &Camera::SetBackgroundColor);
    f.Property("Main", &Camera::SetMain);
}

}  // namespace eng
