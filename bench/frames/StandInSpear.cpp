/*
 * Throws a spear from a fixed point, and again each time it drops below -700.
 */
#include "StandInSpear.h"

#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Object.h"

void StandInSpear::Again() {
    // Looked up once, then kept.
    if (!_body) _body = GetObject()->GetComponent<eng::RigidBody2D>();
    GetObject()->SetPosition(From);
    GetObject()->SetEulerAngles({0, 0, 20});
    if (_body) {
        _body->SetVelocity(Throw);
        _body->SetAngularVelocity(-25);
    }
}

void StandInSpear::Update() {
    if (GetObject()->Position().y < -700) Again();
}
