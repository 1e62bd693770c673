/*
 * Builds a fight scene out of plain objects: seven jointed figures, five spears and a spark
 * emitter, under one root and above a wide ground box. AddStandInBattle looks up the sprites and
 * passes them down as Pieces. Figure makes a body and pins a head and four limbs to it through
 * Part and Hang. Once built, the spears and any swaying bodies are driven by their own components,
 * StandInSpear and StandInSway.
 */
#include "StandInBattle.h"

#include <string>

#include "StandInSpear.h"
#include "StandInSway.h"
#include "engine/assets/SpriteArchive.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

// The top of the ground: its box is 40 high and centred 20 lower, so it spans -370 to -330.
constexpr float kGroundY = -330;

// Borrowed from the sprite archive; AddStandInBattle has checked that none is null before a Pieces
// is handed on.
struct Pieces {
    const Sprite* body;
    const Sprite* head;
    const Sprite* limb;
    const Sprite* spear;
    const Sprite* spark;
};

// The collider gets the same size as the picture, so a change of `size` alters the physics as well
// as the look.
Object* Part(Scene& scene, Object* parent, const char* name, const Sprite* sprite, Vec2 size, Vec3 at, int order) {
    Object* o = scene.CreateObject(name, parent);
    o->SetPosition(at);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    sr->SetSize(size);
    sr->SetSortingLayer("Role");
    sr->SetOrderInLayer(order);
    auto* box = o->AddComponent<Collider2D>();
    box->SetSize(size);
    return o;
}

// A limb or head pinned to the body at `anchor` (in the part's own units).
void Hang(Object* part, RigidBody2D* body, Vec2 anchor, float limit) {
    // The hinge ties two bodies together, so the part needs one of its own besides the one it
    // hangs from.
    auto* rb = part->AddComponent<RigidBody2D>();
    rb->SetMass(0.5f);
    auto* joint = part->AddComponent<HingeJoint2D>();
    joint->SetConnectedBody(body);
    joint->SetAnchor(anchor);
    joint->SetUseLimits(true);
    joint->SetLimits(-limit, limit);
    (void)rb;
}

void Figure(Scene& scene, Object* root, const Pieces& p, float x, bool mirrored, int index, bool sway) {
    // The body's centre is at -160. The legs sit 100 lower and are 90 long, so they end at -305,
    // 25 above the ground.
    const Vec3 home{x, kGroundY + 170, 0};
    Object* body = Part(scene, root, "Body", p.body, {80, 110}, home, 2);
    auto* rb = body->AddComponent<RigidBody2D>();
    // Kinematic, so neither gravity nor the pull of the limbs moves it: it is the fixed point
    // everything else hangs from.
    rb->SetBodyType(BodyType::Kinematic);
    if (sway) {
        auto* rocking = body->AddComponent<StandInSway>();
        rocking->Home = home;
        // Spreads the figures over the cycle, from 0 for the player to 5.4 for the last enemy, so
        // they do not rock in step.
        rocking->Phase = index * 0.9f;
    }
    if (mirrored) body->GetComponent<SpriteRenderer>()->SetFlipX(true);

    Object* head = Part(scene, root, "Head", p.head, {64, 64}, {x, home.y + 90, 0}, 3);
    // A second collider besides the box from Part: a round trigger of radius 34, reaching 2 beyond
    // the 64-wide picture.
    auto* hitBox = head->AddComponent<Collider2D>();
    hitBox->SetShape(ColliderShape::Circle);
    hitBox->SetRadius(34);
    hitBox->SetIsTrigger(true);
    // The pin is at the middle of the head's lower edge, half of its height of 64 below the
    // centre.
    Hang(head, rb, {0, -32}, 20);
    const struct {
        const char* name;
        Vec2 offset;
        float limit;
    } limbs[] = {{"ArmL", {-50, 20}, 70}, {"ArmR", {50, 20}, 70}, {"LegL", {-22, -100}, 30}, {"LegR", {22, -100}, 30}};
    for (const auto& limb : limbs) {
        Object* part = Part(scene, root, limb.name, p.limb, {22, 90}, {x + limb.offset.x, home.y + limb.offset.y, 0}, 1);
        // A limb is 90 long, so its upper end is at 45 and the pin lies 5 inside it.
        Hang(part, rb, {0, 40}, limb.limit);
    }
}

// No position is set here, as StandInSpear places the spear when it starts. The collider is a
// trigger, so the spear passes through figures and ground and falls on until it is thrown again.
void Spear(Scene& scene, Object* root, const Pieces& p, int index) {
    Object* o = scene.CreateObject("Spear", root);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->SetSprite(p.spear);
    sr->SetSize({150, 24});
    sr->SetSortingLayer("Weapon");
    auto* box = o->AddComponent<Collider2D>();
    box->SetSize({150, 12});
    box->SetIsTrigger(true);
    o->AddComponent<RigidBody2D>();
    auto* flight = o->AddComponent<StandInSpear>();
    flight->From = {-700, kGroundY + 260, 0};
    // Each spear gets its own arc: index 0 flies at (650, 520), index 2 at (890, 600) and index 4
    // at (1130, 560).
    flight->Throw = {650 + 120.0f * index, 520 + 40.0f * (index % 3)};
}

void Sparks(Scene& scene, Object* root, const Pieces& p) {
    Object* o = scene.CreateObject("Sparks", root);
    o->SetPosition({300, kGroundY + 200, 0});
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->Looping = true;
    ps->Duration = 1;
    ps->RateOverTime = 80;
    ps->StartLifetime = {0.6f, 1.2f};
    ps->StartSpeed = {150, 350};
    ps->StartSize = {12, 28};
    ps->Angle = 40;
    ps->Gravity = 500;
    ps->SizeOverLifetime = {1, 0.3f};
    ps->ColorOverLifetime = {{0, Color(1, 1, 1, 1)}, {1, Color(1, 0.8f, 0.3f, 0)}};
    ps->ParticleSprite = p.spark;
    ps->SetSortingLayer("Effect");
    ps->Play();
}

}  // namespace

bool AddStandInBattle(Scene& scene, bool sway) {
    const SpriteArchive& sprites = scene.Get<SpriteArchive>();
    const Pieces p{sprites.Find("ShowcaseCrate"), sprites.Find("ShowcaseBall"), sprites.Find("UI_BarFill"),
                   sprites.Find("ShowcaseSpear"), sprites.Find("UI_Star")};
    // Checked before anything is created, so a false return leaves the scene as it was.
    if (!p.body || !p.head || !p.limb || !p.spear || !p.spark) return false;
    Object* root = scene.CreateObject("StandInBattle");
    Object* ground = scene.CreateObject("Ground", root);
    ground->SetPosition({0, kGroundY - 20, 0});
    ground->AddComponent<Collider2D>()->SetSize({6000, 40});
    Figure(scene, root, p, -700, false, 0, sway);
    // Enemies stand at x 50, 190 and so on up to 750. Index 0 is the player's, hence i + 1.
    for (int i = 0; i < 6; ++i) Figure(scene, root, p, 50 + 140.0f * i, true, i + 1, sway);
    for (int i = 0; i < 5; ++i) Spear(scene, root, p, i);
    Sparks(scene, root, p);
    return true;
}
