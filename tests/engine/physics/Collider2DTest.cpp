/*
 * Puts colliders on scene objects and asks the physics world which points they cover, so that
 * shape, offset, rotation and scale are tested as queries see them. The shape tests ask without
 * running a frame. The last test does run frames, to see which body a child's collider belongs to
 * while it is carried, moved and finally detached.
 */
#include "engine/physics/Collider2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

// A circle of radius 0.5 stands for the point, so a point just outside an edge would count as
// covered. Test points keep more than one unit from the edges.
bool Covers(Scene& scene, Vec2 world) { return !scene.Get<PhysicsWorld>().OverlapCircleAll(world, 0.5f).empty(); }

}  // namespace

TEST(Collider2D, ShapesFollowOffsetRotationScaleAndMirror) {
    struct Case {
        const char* name;
        ColliderShape shape;
        Vec3 euler;
        Vec2 inside, outside;  // world points, the object at (1000, 0) with scale 2
    };
    // Local shapes: box 40 x 10, circle 10, capsule 10 x 40 (vertical), triangle; all offset by (20, 0).
    const Case cases[] = {
        {"box", ColliderShape::Box, {0, 0, 0}, {1070, 0}, {1000, 15}},
        {"box turned", ColliderShape::Box, {0, 0, 90}, {1000, 70}, {1070, 0}},
        {"box mirrored", ColliderShape::Box, {0, 180, 0}, {930, 0}, {1070, 0}},
        {"circle", ColliderShape::Circle, {0, 0, 0}, {1058, 0}, {1062, 0}},
        {"capsule", ColliderShape::Capsule, {0, 0, 0}, {1040, 38}, {1052, 38}},
        {"capsule tip", ColliderShape::Capsule, {0, 0, 0}, {1040, -38}, {1048, -38}},
        {"triangle", ColliderShape::Polygon, {0, 0, 0}, {1044, 4}, {1044, 40}},
    };
    // Scale 2 doubles offset and size: the plain box is centred at x = 1040 and spans 1000 to
    // 1080. Turning it by 90 degrees turns the offset too, to (1000, 40), and a half turn about y
    // mirrors the centre to x = 960. The capsule's lower end is a circle of radius 20 / 2 about
    // (1040, -30), so (1048, -38), 11.3 from that centre, is outside.
    for (const Case& c : cases) {
        Scene scene(7);
        Object* o = Make(scene, "Shape", {1000, 0});
        o->SetLocalScale({2, 2, 1});
        o->SetEulerAngles(c.euler);
        auto* col = o->AddComponent<Collider2D>();
        col->SetShape(c.shape);
        col->SetOffset({20, 0});
        col->SetSize(c.shape == ColliderShape::Capsule ? Vec2{10, 40} : Vec2{40, 10});
        col->SetRadius(10);
        col->SetPoints({{0, 0}, {20, 0}, {0, 20}});
        EXPECT_TRUE(Covers(scene, c.inside)) << c.name;
        EXPECT_FALSE(Covers(scene, c.outside)) << c.name;
    }
}

TEST(Collider2D, ConcavePolygonIsSplitWithoutFillingTheNotch) {
    Scene scene(7);
    Object* o = Make(scene, "Bracket", {0, 0});
    auto* col = o->AddComponent<Collider2D>();
    col->SetShape(ColliderShape::Polygon);
    // The notch spans x 20 to 40 above y = 20. Box2D polygons are convex, so one hull around these
    // points would cover (30, 40) as well.
    col->SetPoints({{0, 0}, {60, 0}, {60, 60}, {40, 60}, {40, 20}, {20, 20}, {20, 60}, {0, 60}});  // a U
    EXPECT_TRUE(Covers(scene, {10, 50}));
    EXPECT_TRUE(Covers(scene, {50, 50}));
    EXPECT_TRUE(Covers(scene, {30, 10}));
    EXPECT_FALSE(Covers(scene, {30, 40}));
}

TEST(Collider2D, ChildCollidersRideWithTheNearestBodyAbove) {
    Scene scene(7);
    Object* root = Make(scene, "Enemy", {0, 0});
    Object* torso = Make(scene, "Body", {0, 0}, root);
    RigidBody2D* body = AddBody(torso);
    body->SetMass(2);
    Object* helmet = Make(scene, "Helmet", {0, 40}, torso);
    Collider2D* helmetCollider = AddCircle(helmet, 10);
    Collider2D* torsoCollider = AddBox(torso, {30, 60});
    Steps(scene, 1);
    EXPECT_EQ(helmetCollider->AttachedRigidbody(), body);
    EXPECT_EQ(torsoCollider->AttachedRigidbody(), body);

    Steps(scene, 49);  // 1 s of falling carries the helmet along
    Vec2 at = helmet->Position().XY();
    EXPECT_LT(at.y, -400);
    auto found = scene.Get<PhysicsWorld>().OverlapCircleAll(at, 1);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], helmetCollider);

    // The helmet's collider follows the helmet when the game moves it on the body.
    helmet->SetLocalPosition({100, 0, 0});
    EXPECT_EQ(scene.Get<PhysicsWorld>().OverlapCircleAll(helmet->Position().XY(), 1).size(), 1u);
    // The body's mass is its own, whatever its colliders.
    body->SetGravityScale(0);
    body->SetVelocity({});
    // This step runs with gravity and speed at zero, so the force below acts alone: 100 / 2 * 0.02
    // s = 1 unit/s.
    Steps(scene, 1);
    body->AddForce({100, 0});
    Steps(scene, 1);
    EXPECT_NEAR(body->Velocity().x, 1, 1e-3f);

    // Knocked off: the helmet's collider becomes a static one of its own.
    helmet->SetParent(nullptr, true);
    Steps(scene, 1);
    EXPECT_EQ(helmetCollider->AttachedRigidbody(), nullptr);
}
