#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Math.h"

namespace eng {
class RigidBody2D;
}

// Stand-in for a thrown spear: flies under gravity and, once it has fallen out of the frame,
// is thrown again from where it started.
class StandInSpear : public eng::Component {
public:
    eng::Vec3 From{};
    eng::Vec2 Throw{};

    void Start() override { Again(); }
    void Update() override;

private:
    void Again();
    eng::RigidBody2D* _body = nullptr;
};
