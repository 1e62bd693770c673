/*
 * Reflects bodies that enter its trigger by flipping one part of their velocity, after Start has
 * fitted the board to the screen.
 */
#include "game/battle/BounceBoard.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/layout/AdjustScreenControl.h"

ENG_COMPONENT(BounceBoard)

void BounceBoard::Describe(eng::Fields<BounceBoard>& f) { f.Field("TypeEnum", &BounceBoard::Type); }

// Right and Top boards move out by the screen fit's offsets; Left and Bottom stay where the scene
// put them.
void BounceBoard::Start() {
    const AdjustScreenControl* fit = AdjustScreenControl::Instance();
    if (!fit) return;
    eng::Vec3 p = GetObject()->LocalPosition();
    if (Type == TypeEnum::Right) p.x += fit->OffsetWidthHalf();
    if (Type == TypeEnum::Top) p.y += fit->OffsetHeightHalf();
    GetObject()->SetLocalPosition(p);
}

void BounceBoard::OnTriggerEnter2D(eng::Collider2D& other) {
    eng::RigidBody2D* body = other.AttachedRigidbody();
    if (!body) return;
    if (GetScene().Get<eng::Layers>().NameOf(other.GetObject()->Layer()) == "BounceBoardIgnore") return;
    eng::Vec2 v = body->Velocity();
    // Side walls turn x, the others y: (300, -50) leaves a Left wall as (-300, -50), at the same
    // speed.
    if (Type == TypeEnum::Left || Type == TypeEnum::Right)
        v.x = -v.x;
    else
        v.y = -v.y;
    body->SetVelocity(v);
}
