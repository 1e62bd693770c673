/*
 * Moves a body along a flat figure of eight around Home, computed from scene time so that no error
 * adds up.
 */
#include "StandInSway.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"

void StandInSway::Update() {
    const float t = static_cast<float>(GetScene().GetClock().Time()) * 1.7f + Phase;
    GetObject()->SetPosition({Home.x + 40 * std::sin(t), Home.y + 12 * std::sin(2 * t), Home.z});
    GetObject()->SetEulerAngles({0, 0, 8 * std::sin(t + 0.5f)});
}
