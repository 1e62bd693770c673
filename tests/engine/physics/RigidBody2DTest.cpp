/*
 * The tests build a small scene, put colliders and a body on an object, advance in fixed 0.02 s
 * steps and compare the body with its object's transform. Data goes both ways: a step writes a
 * simulated dynamic body's motion into the transform, while a pose set on the transform reaches
 * the body through Sync, a step or a query. Tests driven by a table make a new scene for each row,
 * so no velocity, sleep state or contact leaks into the next one. Gravity is switched off where
 * the expected number must come from one cause alone.
 */
#include "engine/physics/RigidBody2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

// A static floor whose top is at y = -100 + height / 2.
void AddGround(Scene& scene, Vec2 size) { AddBox(Make(scene, "Ground", {0, -100}), size); }

// A dynamic 40-unit box.
RigidBody2D* AddCrate(Scene& scene, const std::string& name, Vec2 at, Object* parent = nullptr) {
    // The place is in world units even under a parent, so a crate made under another still lands
    // on the ground where the test puts it.
    Object* o = Make(scene, name, at, parent);
    AddBox(o, {40, 40});
    return AddBody(o);
}

}  // namespace

TEST(RigidBody2D, FollowsTheAnalyticTrajectoryUnderGravity) {
    Scene scene(7);
    Object* o = Make(scene, "Ball", {0, 0});
    AddCircle(o, 10);
    RigidBody2D* body = AddBody(o);
    body->SetVelocity({300, 0});
    Steps(scene, 100);  // 2 s

    // At 2 s the ball should be at (600, -1962), about 2052 units away, which allows an error of
    // about 20.5. Updating velocity before position once per 0.02 s step would land 19.62 units
    // low, so the tolerance has room for stepping error but little more.
    const float t = 2, g = -981;
    Vec2 expected{300 * t, 0.5f * g * t * t};
    Vec2 got = o->Position().XY();
    EXPECT_LE(Vec2::Distance(got, expected), 0.01f * expected.Length()) << got.x << ", " << got.y;
    EXPECT_NEAR(body->Velocity().y, g * t, 0.002f * std::fabs(g * t));
    EXPECT_NEAR(body->Velocity().x, 300, 0.01f);
}

TEST(RigidBody2D, OneForceChangesSpeedByForceTimesStepOverMass) {
    struct Case {
        float mass;
        Vec2 force;
        ForceMode2D mode;
        Vec2 velocity;
    };
    // A Force is multiplied by the 0.02 s step and divided by the mass: 5000 * 0.02 / 2.5 = 40. An
    // Impulse leaves the step out: 800 / 4 = 200.
    const Case cases[] = {
        {1, {100, 0}, ForceMode2D::Force, {2, 0}},
        {2.5f, {0, 5000}, ForceMode2D::Force, {0, 40}},
        {0.1f, {-300, 300}, ForceMode2D::Force, {-60, 60}},
        {4, {800, 0}, ForceMode2D::Impulse, {200, 0}},
    };
    for (const Case& c : cases) {
        Scene scene(7);
        Object* o = Make(scene, "Spear", {0, 0});
        AddBox(o, {80, 10});
        RigidBody2D* body = AddBody(o);
        body->SetMass(c.mass);
        // Without gravity the whole velocity comes from the one force, so it can be compared
        // directly.
        body->SetGravityScale(0);
        Steps(scene, 1);
        body->AddForce(c.force, c.mode);
        Steps(scene, 1);
        EXPECT_NEAR(body->Velocity().x, c.velocity.x, 1e-3f) << "mass " << c.mass;
        EXPECT_NEAR(body->Velocity().y, c.velocity.y, 1e-3f) << "mass " << c.mass;
        Steps(scene, 3);  // a force acts once, not every step
        EXPECT_NEAR(body->Velocity().x, c.velocity.x, 1e-3f) << "mass " << c.mass;
    }
}

TEST(RigidBody2D, TimeScaleSlowsAndStopsPhysics) {
    // The second number is how many fixed steps 100 calls yield at that scale: 100 * 0.7 = 70.
    const std::pair<float, int> cases[] = {{0.0f, 0}, {0.7f, 70}, {1.0f, 100}};
    for (auto [scale, steps] : cases) {
        Scene scene(7);
        Object* o = Make(scene, "Ball", {0, 0});
        AddCircle(o, 10);
        RigidBody2D* body = AddBody(o);
        scene.GetClock().SetTimeScale(scale);
        Steps(scene, 100);
        // One step adds 19.62 to the speed, so a tolerance of 0.5 catches even a single step too
        // many or too few.
        EXPECT_NEAR(body->Velocity().y, -981.0f * 0.02f * steps, 0.5f) << "scale " << scale;
        if (scale == 0) {
            EXPECT_EQ(o->Position().y, 0);
        }
    }
}

TEST(RigidBody2D, OnlySimulatedDynamicBodiesDriveTheirTransform) {
    struct Case {
        BodyType type;
        bool simulated;
        bool falls;
    };
    // Static and kinematic bodies stay put although simulated, and a dynamic one stays put when it
    // is not simulated; only the first row has both conditions for falling.
    const Case cases[] = {{BodyType::Dynamic, true, true},
                          {BodyType::Dynamic, false, false},
                          {BodyType::Kinematic, true, false},
                          {BodyType::Static, true, false}};
    for (const Case& c : cases) {
        Scene scene(7);
        Object* o = Make(scene, "Part", {0, 0});
        AddCircle(o, 10);
        RigidBody2D* body = AddBody(o, c.type);
        body->SetSimulated(c.simulated);
        Steps(scene, 10);
        // Ten steps are 0.2 s, a fall of about 20 units, so the -10 limit separates falling from
        // resting clearly.
        EXPECT_EQ(o->Position().y < -10, c.falls) << static_cast<int>(c.type) << " " << c.simulated;

        // Moving the transform moves the body with it, whatever its kind.
        o->SetPosition({500, 200, 0});
        o->SetEulerAngles({0, 0, 30});
        // Sync hands the new pose to the body without taking a step, so gravity cannot shift the
        // numbers checked below.
        scene.Get<PhysicsWorld>().Sync();
        EXPECT_NEAR(body->Position().x, 500, 1e-3f);
        EXPECT_NEAR(body->Position().y, 200, 1e-3f);
        EXPECT_NEAR(body->Rotation(), 30, 1e-3f);
    }
}

// Game code that writes back the position a body already has neither moves nor wakes it.
TEST(RigidBody2D, SettingThePoseItAlreadyHasLeavesARestingBodyAsleep) {
    Scene scene(7);
    // A ground 20 high has its top at -90, so a 40-unit crate centred at -70 starts in contact and
    // has 3 s to fall asleep.
    AddGround(scene, {1000, 20});
    RigidBody2D* body = AddCrate(scene, "Crate", {0, -70});
    Object* o = body->GetObject();
    Steps(scene, 150);
    ASSERT_FALSE(body->IsAwake());
    const Vec3 at = o->Position();
    for (int i = 0; i < 10; ++i) {
        o->SetPosition(o->Position());
        o->SetLocalScale(o->LocalScale());
        Steps(scene, 1);
    }
    EXPECT_FALSE(body->IsAwake());
    // The comparison is exact on purpose: even a tiny drift from writing the pose back ten times
    // would fail it.
    EXPECT_EQ(o->Position(), at);
}

TEST(RigidBody2D, KinematicBodyFollowsItsTransformAndCarriesItsVelocity) {
    Scene scene(7);
    Object* o = Make(scene, "Arm", {0, 0});
    AddBox(o, {20, 60});
    RigidBody2D* body = AddBody(o, BodyType::Kinematic);
    body->SetVelocity({100, 0});
    Steps(scene, 10);
    EXPECT_NEAR(o->Position().x, 20, 0.01f);  // 0.2 s at 100 units/s
    EXPECT_EQ(o->Position().y, 0);            // no gravity on a kinematic body
}

TEST(RigidBody2D, BodyTypeChangesAtRunTime) {
    Scene scene(7);
    Object* o = Make(scene, "Part", {0, 0});
    AddCircle(o, 10);
    RigidBody2D* body = AddBody(o, BodyType::Kinematic);
    Steps(scene, 10);
    EXPECT_EQ(o->Position().y, 0);
    // The body has no speed when it turns dynamic, so 0.2 s of gravity must give -196.2; the time
    // spent kinematic must not count.
    body->SetBodyType(BodyType::Dynamic);
    Steps(scene, 10);
    EXPECT_NEAR(body->Velocity().y, -981 * 0.2f, 0.5f);
    body->SetBodyType(BodyType::Kinematic);
    // A kinematic body still moves by its velocity, so the speed gained in the fall has to be
    // cleared before checking that it stands still.
    body->SetVelocity({});
    float y = o->Position().y;
    Steps(scene, 10);
    EXPECT_EQ(o->Position().y, y);
}

TEST(RigidBody2D, ReparentingKeepsTheWorldPoseAndTheFlight) {
    Scene scene(7);
    Object* holder = Make(scene, "Holder", {300, -100});
    // A turned and scaled holder makes the spear's local pose differ from its world pose, so
    // mixing up the two would show.
    holder->SetEulerAngles({0, 0, 45});
    holder->SetLocalScale({2, 2, 1});
    Object* o = Make(scene, "Spear", {0, 0});
    o->SetEulerAngles({0, 0, 10});
    AddBox(o, {60, 6});
    RigidBody2D* body = AddBody(o);
    body->SetGravityScale(0);
    body->SetVelocity({500, 0});
    Steps(scene, 5);
    Vec3 before = o->Position();
    float angle = body->Rotation();
    // Passing true keeps the world pose, so the local values must be recomputed under the holder
    // while the body flies on undisturbed.
    o->SetParent(holder, true);
    EXPECT_NEAR(o->Position().x, before.x, 1e-3f);
    EXPECT_NEAR(o->Position().y, before.y, 1e-3f);
    Steps(scene, 2);
    // Two steps at 500 units/s are 20 units along world x; a velocity turned with the holder would
    // drift in y as well.
    EXPECT_NEAR(o->Position().x, before.x + 500 * 0.04f, 0.05f);
    EXPECT_NEAR(o->Position().y, before.y, 0.05f);
    EXPECT_NEAR(body->Rotation(), angle, 1e-3f);
    EXPECT_NEAR(o->EulerAngles().z, 10, 1e-2f);
}

TEST(RigidBody2D, SpinningBodyTurnsItsTransformPastAFullCircle) {
    struct Case {
        const char* name;
        Vec3 euler;
        bool parented;
    };
    // The mirrored row starts turned 180 degrees about y and the child row hangs under a holder
    // turned by 20, so writing back the spin must preserve both.
    const Case cases[] = {{"plain", {0, 0, 30}, false}, {"mirrored", {0, 180, 30}, false}, {"child", {0, 0, 30}, true}};
    for (const Case& c : cases) {
        Scene scene(7);
        Object* holder = Make(scene, "Holder", {100, 50});
        holder->SetEulerAngles({0, 0, 20});
        Object* o = Make(scene, "Wheel", {0, 0}, c.parented ? holder : nullptr);
        o->SetEulerAngles(c.euler);
        AddCircle(o, 20);
        RigidBody2D* body = AddBody(o);
        body->SetGravityScale(0);
        body->SetAngularVelocity(720);
        Steps(scene, 40);  // about 0.8 s: more than one and a half turns
        float expected = body->Rotation();
        ASSERT_GT(std::fabs(expected), 400) << c.name;
        Vec3 right = o->Right();
        // The body counts whole turns while atan2 stays within -180 to 180, so the difference is
        // folded first. In the plain row, 30 + 720 * 0.8 = 606 degrees and atan2 gives -114, two
        // full turns apart.
        EXPECT_NEAR(DeltaAngle(std::atan2(right.y, right.x) * kRad2Deg, expected), 0, 1e-2f) << c.name;
        // The local z axis shows whether the turn about y survived: it must still point to -1 in
        // the mirrored row and to 1 in the others.
        EXPECT_NEAR(o->TransformDirection({0, 0, 1}).z, c.euler.y == 0 ? 1 : -1, 1e-4f) << c.name;
        Vec3 local = o->LocalEulerAngles();
        EXPECT_GE(local.z, 0) << c.name;
        EXPECT_LT(local.z, 360) << c.name;
        // World angle minus local angle is the holder's 20 degrees for the child and zero without
        // a parent.
        EXPECT_NEAR(DeltaAngle(local.z, o->EulerAngles().z), c.parented ? 20 : 0, 1e-2f) << c.name;
    }
}

TEST(RigidBody2D, FreezeRotationStopsTorque) {
    for (bool frozen : {false, true}) {
        Scene scene(7);
        Object* o = Make(scene, "Shield", {0, 0});
        AddBox(o, {40, 80});
        RigidBody2D* body = AddBody(o);
        body->SetGravityScale(0);
        body->SetFreezeRotation(frozen);
        Steps(scene, 1);
        body->AddTorque(1e5f);
        Steps(scene, 5);
        // The free run proves that the torque is large enough to turn the shield, so the exact
        // zero of the frozen run means something.
        EXPECT_EQ(body->AngularVelocity() == 0, frozen);
        EXPECT_EQ(o->EulerAngles().z == 0, frozen);
    }
}

TEST(RigidBody2D, ABodyCarriedWhileNotSimulatedStartsFromWhereItIsWhenSimulatedAgain) {
    Scene scene(7);
    Object* carrier = Make(scene, "Carrier", {0, 0});
    // Places are in world units, so the part sits at local (100, 0) under the carrier and the tip
    // at local (30, 0) under the part.
    Object* part = Make(scene, "Part", {100, 0}, carrier);
    AddCircle(part, 10);
    RigidBody2D* body = AddBody(part);
    body->SetSimulated(false);
    Object* tip = Make(scene, "Tip", {130, 0}, part);
    Collider2D* tipCollider = AddBox(tip, {20, 20});
    Steps(scene, 5);

    // Carried: turned a quarter and moved, the tip pushed out further, none of it simulated.
    carrier->SetPosition({300, 200, 0});
    // A quarter turn takes the part's local (100, 0) to (0, 100), which puts it at (300, 300) in
    // the world.
    carrier->SetEulerAngles({0, 0, 90});
    Steps(scene, 5);
    tip->SetLocalPosition({50, 0, 0});
    Steps(scene, 5);
    EXPECT_NEAR(part->Position().x, 300, 1e-3f);
    EXPECT_NEAR(part->Position().y, 300, 1e-3f);
    EXPECT_NEAR(body->Position().y, 300, 1e-3f);

    body->SetSimulated(true);
    PhysicsWorld& world = scene.Get<PhysicsWorld>();
    // No step lies between switching simulation on and this ray, so the shapes must already be in
    // place. The tip is centred at y = 350 with a half size of 10, so the ray coming down meets it
    // at 360, before the part's circle at 310.
    RaycastHit2D hit = world.Raycast({300, 500}, {0, -1}, 300);
    EXPECT_EQ(hit.Collider, tipCollider);
    EXPECT_NEAR(hit.Point.y, 360, 0.5f);
    EXPECT_NEAR(body->Position().y, 300, 1e-3f);
    EXPECT_NEAR(body->Rotation(), 90, 1e-3f);
    Steps(scene, 10);
    EXPECT_LT(part->Position().y, 290);  // and falls from there
    EXPECT_NEAR(part->Position().x, 300, 1e-2f);
}

TEST(RigidBody2D, ABodyAsleepStaysWhereItLiesWhenWhatItHangsUnderMoves) {
    Scene scene(7);
    // A ground 40 high has its top at -80, so both crates rest when centred at -60.
    AddGround(scene, {2000, 40});
    // A torso with its head under it in the tree, the head's joint already broken.
    RigidBody2D* torsoBody = AddCrate(scene, "Torso", {0, -60});
    Object* torso = torsoBody->GetObject();
    RigidBody2D* headBody = AddCrate(scene, "Head", {300, -60}, torso);
    Object* head = headBody->GetObject();
    Steps(scene, 100);
    ASSERT_FALSE(headBody->IsAwake());
    const Vec3 lying = head->Position();

    torsoBody->SetVelocity({-300, 300});  // the torso tumbles away; the head is not touched
    torsoBody->SetAngularVelocity(200);
    // In 0.4 s the torso can travel about 120 units and turn about 80 degrees. The tree alone
    // would carry the head along, so its world pose has to be held against its parent's motion.
    Steps(scene, 20);
    EXPECT_LT(torso->Position().x, -40);
    EXPECT_GT(std::fabs(torsoBody->Rotation()), 20);
    EXPECT_FALSE(headBody->IsAwake());
    EXPECT_NEAR(head->Position().x, lying.x, 0.5f);
    EXPECT_NEAR(head->Position().y, lying.y, 0.5f);
    EXPECT_NEAR(head->Right().x, 1, 1e-3f);
    EXPECT_NEAR(headBody->Position().x, lying.x, 0.5f);
}

// A kinematic body with no shapes is moved in Box2D only when something can tell: whatever
// looks at it finds it where its object went.
TEST(RigidBody2D, AShapelessKinematicBodyIsWhereItsObjectWentWhenSomethingLooks) {
    // Each value is a different way to notice the body's pose, and each must work on its own,
    // hence a new scene for every one.
    enum class Look { Position, Collider, TurnedDynamic, SetMoving };
    for (Look look : {Look::Position, Look::Collider, Look::TurnedDynamic, Look::SetMoving}) {
        Scene scene(7);
        Object* arm = Make(scene, "Arm", {0, 0});
        RigidBody2D* body = AddBody(arm, BodyType::Kinematic);
        Steps(scene, 40);  // asleep by now
        // The object is moved step by step while its body sleeps, ending at (300, 100) turned by
        // 90 degrees.
        for (int i = 1; i <= 10; ++i) {
            arm->SetPosition({30.0f * i, 10.0f * i, 0});
            arm->SetEulerAngles({0, 0, 9.0f * i});
            Steps(scene, 1);
        }
        switch (look) {
            case Look::Position:
                EXPECT_NEAR(body->Position().x, 300, 1e-3f);
                EXPECT_NEAR(body->Position().y, 100, 1e-3f);
                EXPECT_NEAR(body->Rotation(), 90, 1e-3f);
                break;
            case Look::Collider: {
                AddBox(arm, {40, 10});
                Steps(scene, 1);
                PhysicsWorld& world = scene.Get<PhysicsWorld>();
                // Upright, the 40 by 10 box covers x 295 to 305 and y 80 to 120, so (300, 115) is
                // inside. A box left unturned would cover (315, 100) instead, and one left behind
                // would be found at the origin.
                EXPECT_EQ(world.OverlapCircleAll({300, 115}, 2).size(), 1u);  // the box stands upright
                EXPECT_EQ(world.OverlapCircleAll({315, 100}, 2).size(), 0u);
                EXPECT_EQ(world.OverlapCircleAll({0, 0}, 30).size(), 0u);
                break;
            }
            case Look::TurnedDynamic:
                // With gravity off, any movement after the change of type would come from an
                // outdated pose.
                body->SetGravityScale(0);
                body->SetBodyType(BodyType::Dynamic);
                Steps(scene, 5);
                EXPECT_NEAR(arm->Position().x, 300, 1e-2f);
                EXPECT_NEAR(arm->Position().y, 100, 1e-2f);
                EXPECT_NEAR(arm->EulerAngles().z, 90, 1e-2f);
                break;
            case Look::SetMoving:
                body->SetVelocity({100, 0});
                Steps(scene, 5);  // 0.1 s on from where it was put
                EXPECT_NEAR(arm->Position().x, 310, 1e-2f);
                EXPECT_NEAR(arm->Position().y, 100, 1e-2f);
                break;
        }
    }
}
