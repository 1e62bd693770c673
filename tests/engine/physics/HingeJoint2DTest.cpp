#include "engine/physics/HingeJoint2D.h"

#include <gtest/gtest.h>

#include "PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

struct Ragdoll {
    std::vector<Object*> parts;
    std::vector<HingeJoint2D*> joints;
};

// Five parts in a straight row 45 degrees below the horizontal, each pinned at its left end
// to the one before; the first is pinned to the world. Gravity swings and folds the chain
// against its limits.
Ragdoll MakeRagdoll(Scene& scene, float lower, float upper) {
    Ragdoll r;
    RigidBody2D* previous = nullptr;
    const Vec2 along{std::cos(-45 * kDeg2Rad), std::sin(-45 * kDeg2Rad)};
    for (int i = 0; i < 5; ++i) {
        Object* part = Make(scene, "Part" + std::to_string(i), along * (i * 60.0f));
        part->SetEulerAngles({0, 0, -45});
        AddBox(part, {60, 16});
        RigidBody2D* body = AddBody(part);
        auto* joint = part->AddComponent<HingeJoint2D>();
        joint->SetConnectedBody(previous);
        joint->SetAnchor({-30, 0});
        joint->SetUseLimits(true);
        joint->SetLimits(lower, upper);
        r.parts.push_back(part);
        r.joints.push_back(joint);
        previous = body;
    }
    return r;
}

}  // namespace

TEST(HingeJoint2D, RagdollChainKeepsItsLimitsUnderGravity) {
    const std::pair<float, float> limits[] = {{-30, 30}, {-10, 45}};
    for (auto [lower, upper] : limits) {
        Scene scene(7);
        Ragdoll r = MakeRagdoll(scene, lower, upper);
        float lowest = 1e9f, highest = -1e9f;
        for (int step = 0; step < 150; ++step) {
            Steps(scene, 1);
            for (HingeJoint2D* j : r.joints) {
                ASSERT_TRUE(j->IsConnected());
                lowest = std::min(lowest, j->JointAngle());
                highest = std::max(highest, j->JointAngle());
            }
            // Each part's left end stays on the right end of the one before.
            for (int i = 1; i < 5; ++i) {
                Vec3 end = r.parts[i - 1]->TransformPoint({30, 0, 0});
                Vec3 start = r.parts[i]->TransformPoint({-30, 0, 0});
                ASSERT_LT(Vec3::Distance(end, start), 4.0f) << "step " << step << " joint " << i;
            }
        }
        // Box2D's solver lets a loaded limit give a few degrees (about 6 here, bare Box2D alike).
        EXPECT_GE(lowest, lower - 7) << lower << ".." << upper;
        EXPECT_LE(highest, upper + 7) << lower << ".." << upper;
        if (upper > lower) {
            EXPECT_LT(lowest, lower + 5) << "gravity should fold the chain to its limit";
        }
    }
}

TEST(HingeJoint2D, DisablingAJointLetsThePartFallFree) {
    Scene scene(7);
    Ragdoll r = MakeRagdoll(scene, -20, 20);
    Steps(scene, 100);  // settled, hanging from the world pin
    Object* tail = r.parts[4];
    float y0 = tail->Position().y;
    float vy0 = tail->GetComponent<RigidBody2D>()->Velocity().y;
    r.joints[4]->SetEnabled(false);
    EXPECT_FALSE(r.joints[4]->IsConnected());
    Steps(scene, 25);  // 0.5 s
    float fall = y0 - tail->Position().y;
    float expected = -vy0 * 0.5f + 0.5f * 981 * 0.25f;
    EXPECT_NEAR(fall, expected, 0.05f * expected);
    Vec3 end = r.parts[3]->TransformPoint({30, 0, 0});
    EXPECT_GT(Vec3::Distance(end, tail->TransformPoint({-30, 0, 0})), 50);
    // The rest still hangs together.
    EXPECT_LT(Vec3::Distance(r.parts[2]->TransformPoint({30, 0, 0}), r.parts[3]->TransformPoint({-30, 0, 0})), 2);
}

// Two boxes hinged end to end, dropped from `height` onto a wide floor; run until they lie still.
struct LyingPair {
    Object* upper;
    Object* lower;
    RigidBody2D* upperBody;
    RigidBody2D* lowerBody;
    LyingPair(Scene& scene, float height) {
        AddBox(Make(scene, "Ground", {0, -100}), {2000, 40});
        upper = Make(scene, "Upper", {0, height});
        AddBox(upper, {80, 20});
        upperBody = AddBody(upper);
        lower = Make(scene, "Lower", {80, height});
        AddBox(lower, {80, 20});
        lowerBody = AddBody(lower);
        auto* joint = lower->AddComponent<HingeJoint2D>();
        joint->SetConnectedBody(upperBody);
        joint->SetAnchor({-40, 0});
        Steps(scene, 200);  // 4 s: dropped, landed, still
        EXPECT_TRUE(joint->IsConnected());
    }
};

TEST(HingeJoint2D, AJointedPairAtRestFallsAsleepAndWakesWhenTouched) {
    Scene scene(7);
    LyingPair pair(scene, 40);
    EXPECT_FALSE(pair.upperBody->IsAwake());
    EXPECT_FALSE(pair.lowerBody->IsAwake());
    const Vec3 resting = pair.lower->Position();

    Object* ball = Make(scene, "Ball", {80, 200});
    AddCircle(ball, 15);
    AddBody(ball);
    Steps(scene, 50);
    EXPECT_TRUE(pair.lowerBody->IsAwake());
    EXPECT_TRUE(pair.upperBody->IsAwake());
    EXPECT_GT(Vec3::Distance(pair.lower->Position(), resting), 0.01f);
}

TEST(HingeJoint2D, AnAnimatedKinematicPartWakesTheRagdollItSweepsInto) {
    Scene scene(7);
    // A limb of someone standing by, moved by its animation, not yet touching anything.
    Object* limb = Make(scene, "Limb", {-200, -50});
    AddBox(limb, {20, 60});
    AddBody(limb, BodyType::Kinematic);
    LyingPair pair(scene, -60);
    ASSERT_FALSE(pair.upperBody->IsAwake());

    for (int step = 0; step < 30; ++step) {
        limb->SetPosition({-200 + step * 8.0f, -50, 0});
        Steps(scene, 1);
    }
    EXPECT_TRUE(pair.lowerBody->IsAwake());
    EXPECT_GT(pair.upper->Position().x, 20);  // pushed along ahead of the limb
}
