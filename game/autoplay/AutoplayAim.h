#pragma once
#include <optional>

#include "engine/scene/Math.h"

// The throw that puts a spear on a point, worked out as the spear flies: it leaves at the
// speed its force gives a unit mass in one fixed step, flies its first step without gravity
// (gravity comes on once it moves) and then falls step by step as the physics integrates it.
// World units; gravity g is positive, downward.
class AutoplayAim {
public:
    static constexpr float kStep = 0.02f;  // the physics' fixed step
    static constexpr float kForcePerSpeed = 1 / kStep;

    // Height of the flight where it reaches x = target.x; empty when it turns back or falls
    // far below first.
    static std::optional<float> HeightAt(eng::Vec2 from, float elevation, float speed, float g, float targetX);
    // The force that carries a throw at `elevation` degrees through `target`, within
    // [minForce, maxForce]; empty when no force in that range does.
    static std::optional<float> ForceFor(eng::Vec2 from, eng::Vec2 target, float elevation, float g, float minForce,
                                         float maxForce);
    // The flattest elevation in [minElevation, maxElevation] (degrees) that some force in
    // range can carry through `target`, a half degree at a time.
    static std::optional<float> FlattestElevation(eng::Vec2 from, eng::Vec2 target, float g, float minElevation,
                                                  float maxElevation, float minForce, float maxForce);
};
