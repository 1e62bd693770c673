/*
 * Turns the thrown spear itself into a beam when the player's IsTriggerEffect13 is set.
 * JudgeEffect charges the spear, calls the player's DoOnceAttack and leaves the change to
 * BecomeBeam. That hides the spear's own look, stretches its collider, takes away its gravity and
 * gives it an enormous speed, then lays the beam visual along it.
 */
#include "game/equipment/WeaponEffect13.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/Layers.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/scene/Scene.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponSpear.h"

ENG_COMPONENT(WeaponEffect13)

namespace {

constexpr float kBeamSpeed = 100000000;
constexpr eng::Vec2 kBeamSize{1500, 130};
constexpr eng::Vec2 kBeamOffset{-750, 0};  // a long bar trailing behind the tip

}  // namespace

void WeaponEffect13::Describe(eng::Fields<WeaponEffect13>& f) {
    f.Inherit<WeaponEffectBase>();
    f.Field("EffectPrefab", &WeaponEffect13::EffectPrefab);
}

void WeaponEffect13::JudgeEffect() {
    PlayerControl* player = PlayerMgr::Instance().PlayerContrl.Get();
    if (!player || !player->IsTriggerEffect13) return;
    _isHasEffect = true;
    player->DoOnceAttack();
    BecomeBeam();
}

void WeaponEffect13::BecomeBeam() {
    eng::Object* obj = GetObject();
    const int layer = GetScene().Get<eng::Layers>().IndexOf("BounceBoardIgnore");
    // A negative index means there is no such layer, and the spear keeps its own.
    if (layer >= 0) obj->SetLayer(layer);
    IsThrough = true;
    if (obj->ChildCount() > 0) obj->Child(0)->SetActive(false);  // the spear itself
    if (obj->ChildCount() > 1) obj->Child(1)->SetActive(false);  // its trail
    if (WeaponSpear* spear = Spear()) spear->SetDefaultGS(0);
    if (auto* body = GetComponent<eng::RigidBody2D>()) {
        body->SetGravityScale(0);
        body->SetBodyType(eng::BodyType::Kinematic);
        body->SetBodyType(eng::BodyType::Dynamic);
        // The beam flies the way the spear points: at 90 degrees the facing is (0, 1) and it goes
        // straight up. The velocity is set after both changes of body type, so neither can disturb
        // it.
        const eng::Vec3 facing = obj->Right();
        body->SetVelocity(eng::Vec2{facing.x, facing.y} * kBeamSpeed);
    }
    if (auto* collider = GetComponent<eng::Collider2D>()) {
        collider->SetSize(kBeamSize);
        // A length of 1500 centred on x = -750 covers -1500 to 0, so the front end lies at the
        // object's origin.
        collider->SetOffset(kBeamOffset);
    }
    CreateVisual(EffectPrefab, obj->Position(), obj->EulerAngles().z, -1);
}
