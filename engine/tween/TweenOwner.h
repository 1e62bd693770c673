#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace eng {

class Scene;

// What a tween or sequence without an object of its own belongs to: an object, or the
// component that makes it. It dies with them, and none of its callbacks runs afterwards.
struct TweenOwner {
    TweenOwner(Object& object) : scene(object.GetScene()), owner(&object) {}
    TweenOwner(Component& component) : scene(component.GetScene()), owner(&component) {}

    Scene& scene;
    const Trackable* owner;
};

}  // namespace eng
