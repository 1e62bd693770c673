/*
 * Builds the view that drawing and coordinate conversion use from the object's position and the
 * half-height, and binds the settings.
 */
#include "engine/render/Camera.h"

#include <atomic>

#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(Camera)

namespace {
std::atomic<unsigned long long> gMade{0};
}  // namespace

Camera::Camera() { gMade.fetch_add(1, std::memory_order_relaxed); }

unsigned long long Camera::Made() { return gMade.load(std::memory_order_relaxed); }

View Camera::ViewFor(Vec2 screenPixels) const {
    View v;
    v.center = GetObject()->Position().XY();
    v.halfHeight = _halfHeight;
    v.screen = screenPixels;
    return v;
}

void Camera::Describe(Fields<Camera>& f) {
    // Bound through the setter, so a zero or negative value leaves the half-height as it was.
    f.Property("HalfHeight", &Camera::SetHalfHeight);
    f.Property("BackgroundColor", &Camera::SetBackgroundColor);
    f.Property("Main", &Camera::SetMain);
}

}  // namespace eng
