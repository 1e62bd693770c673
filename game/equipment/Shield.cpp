#include "game/equipment/Shield.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "game/core/GameManager.h"

ENG_COMPONENT(Shield)

namespace {

// The pieces tumble under a gravity that reads on the battle's scale.
constexpr float kFlyGravityScale = 1.5f;
constexpr float kFlySeconds = 5;

}  // namespace

void Shield::Describe(eng::Fields<Shield>& f) { f.Inherit<EquipmentBase>(); }

void Shield::HitFly(eng::Vec2 direct) {
    const int c = _hitCount;
    _hitCount = c - 1;
    if (c >= 2 || IsDestroy) return;
    FlyOff(direct);
    IsDestroy = true;
    if (GameManager::Instance) GameManager::Instance->CameraShake();
    if (_callback) _callback();
}

void Shield::FlyOff(eng::Vec2 direct) {
    eng::Object* self = GetObject();
    eng::Scene& scene = GetScene();
    if (auto* area = self->GetComponent<eng::Collider2D>()) area->SetEnabled(false);
    eng::Object* flying = self;
    eng::Vec2 force{direct.x * 10, -direct.y * 10};
    if (_isPlayer) {
        self->SetParent(nullptr, true);
    } else {
        // An enemy's shield flies from a holder of its own, upright, always upward.
        flying = scene.CreateObject("ShieldFly");
        flying->SetPosition(self->Position());
        self->SetParent(flying, true);
        force = {direct.x * 10, 2000 * 10};
    }
    auto* body = flying->GetComponent<eng::RigidBody2D>();
    if (!body) body = flying->AddComponent<eng::RigidBody2D>();
    body->SetBodyType(eng::BodyType::Dynamic);
    body->SetSimulated(true);
    body->SetGravityScale(kFlyGravityScale);
    body->AddForce(force);
    body->SetAngularVelocity(direct.x < 0 ? 360 : -360);
    scene.Destroy(flying, kFlySeconds);
}
