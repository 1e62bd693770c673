// One fixed step of a battle-sized world through the wrapper, against the same bodies,
// fixtures, joints and materials stepped by bare Box2D. Prints the wrapper's cost as a ratio.
// The bare side's sensors get only Box2D's own sensor contacts; the wrapper's triggers also
// sweep fast bodies and pair non-dynamic bodies, so the ratio is also taken without triggers.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

// 8 ragdolls of 5 parts: 40 bodies, each with a box, a circle and a trigger circle (120
// colliders), each pinned to the part before or, for the first, to the world (40 joints).
constexpr int kRagdolls = 8, kParts = 5;

void BuildWrapped(Scene& scene, bool triggers) {
    Object* floor = scene.CreateObject("Floor");
    floor->SetPosition({0, -600, 0});
    auto* ground = floor->AddComponent<Collider2D>();
    ground->SetSize({4000, 40});
    for (int r = 0; r < kRagdolls; ++r) {
        RigidBody2D* previous = nullptr;
        for (int p = 0; p < kParts; ++p) {
            Object* part = scene.CreateObject("Part");
            part->SetPosition({r * 300.0f - 1200 + p * 50.0f, 0, 0});
            auto* box = part->AddComponent<Collider2D>();
            box->SetSize({50, 16});
            auto* circle = part->AddComponent<Collider2D>();
            circle->SetShape(ColliderShape::Circle);
            circle->SetRadius(8);
            circle->SetOffset({20, 0});
            if (triggers) {
                auto* trigger = part->AddComponent<Collider2D>();
                trigger->SetShape(ColliderShape::Circle);
                trigger->SetRadius(12);
                trigger->SetIsTrigger(true);
            }
            RigidBody2D* body = part->AddComponent<RigidBody2D>();
            auto* joint = part->AddComponent<HingeJoint2D>();
            joint->SetConnectedBody(previous);
            joint->SetAnchor({-25, 0});
            joint->SetUseLimits(true);
            joint->SetLimits(-40, 40);
            previous = body;
        }
    }
}

// What the wrapper gives its fixtures and bodies: friction 0.4, the shapes' spread of mass
// scaled to the body's Mass of 1, and an angular drag of 0.05.
constexpr float kFriction = 0.4f;

b2Fixture* AddFixture(b2Body* body, const b2Shape& shape, bool sensor = false) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = kFriction;
    def.isSensor = sensor;
    return body->CreateFixture(&def);
}

void ScaleMassToOne(b2Body* body) {
    b2MassData md;
    body->GetMassData(&md);
    md.I *= 1 / md.mass;
    md.mass = 1;
    body->SetMassData(&md);
}

b2PolygonShape Box(float halfX, float halfY) {
    // The corners in the order the wrapper hands them to Box2D.
    const b2Vec2 corners[4] = {{-halfX, -halfY}, {halfX, -halfY}, {halfX, halfY}, {-halfX, halfY}};
    b2PolygonShape box;
    box.Set(corners, 4);
    return box;
}

void BuildBare(b2World& world, bool triggers) {
    b2BodyDef groundDef;
    groundDef.position = {0, -600 / kUnitsPerMetre};
    AddFixture(world.CreateBody(&groundDef), Box(20, 0.2f));
    b2BodyDef pinDef;
    b2Body* pin = world.CreateBody(&pinDef);
    for (int r = 0; r < kRagdolls; ++r) {
        b2Body* previous = pin;
        for (int p = 0; p < kParts; ++p) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {(r * 300.0f - 1200 + p * 50.0f) / kUnitsPerMetre, 0};
            def.angularDamping = 0.05f;
            b2Body* body = world.CreateBody(&def);
            AddFixture(body, Box(0.25f, 0.08f));
            b2CircleShape circle;
            circle.m_p = {0.2f, 0};
            circle.m_radius = 0.08f;
            AddFixture(body, circle);
            if (triggers) {
                b2CircleShape trigger;
                trigger.m_radius = 0.12f;
                AddFixture(body, trigger, true);
            }
            ScaleMassToOne(body);
            b2RevoluteJointDef joint;
            joint.Initialize(previous, body, def.position - b2Vec2(0.25f, 0));
            joint.enableLimit = true;
            joint.lowerAngle = -40 * kDeg2Rad;
            joint.upperAngle = 40 * kDeg2Rad;
            world.CreateJoint(&joint);
            previous = body;
        }
    }
}

// Steady stepping of each side on its own (argument: with triggers or not). The iteration
// counts differ, so the two run different stretches of the swing: compare with BM_Ratio.
void BM_WrappedStep(benchmark::State& state) {
    Scene scene(7);
    BuildWrapped(scene, state.range(0) != 0);
    PhysicsWorld& world = scene.Get<PhysicsWorld>();
    for (int i = 0; i < 10; ++i) world.Step(Clock::kFixedDeltaTime);  // joints made, chains swinging
    for (auto _ : state) world.Step(Clock::kFixedDeltaTime);
}

void BM_BareStep(benchmark::State& state) {
    b2World world({0, -9.81f});
    BuildBare(world, state.range(0) != 0);
    for (int i = 0; i < 10; ++i) world.Step(Clock::kFixedDeltaTime, 8, 3);
    for (auto _ : state) world.Step(Clock::kFixedDeltaTime, 8, 3);
}

// The swinging chains settle over time; both sides run the same 500-step stretch each round.
constexpr int kStretch = 500;

template <class StepFn>
double TimeStretch(StepFn step) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStretch; ++i) step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kStretch;
}

// Mean microseconds per step over the rounds, each side from a fresh world after one warm-up
// step; which side runs first alternates, so clock and cache drift hit both alike.
void BM_Ratio(benchmark::State& state) {
    const bool triggers = state.range(0) != 0;
    double wrapped = 0, bare = 0;
    int round = 0;
    for (auto _ : state) {
        Scene scene(7);
        BuildWrapped(scene, triggers);
        PhysicsWorld& w = scene.Get<PhysicsWorld>();
        b2World b({0, -9.81f});
        BuildBare(b, triggers);
        w.Step(Clock::kFixedDeltaTime);
        b.Step(Clock::kFixedDeltaTime, 8, 3);
        auto runWrapped = [&] { wrapped += TimeStretch([&] { w.Step(Clock::kFixedDeltaTime); }); };
        auto runBare = [&] { bare += TimeStretch([&] { b.Step(Clock::kFixedDeltaTime, 8, 3); }); };
        if (round++ % 2 == 0) {
            runWrapped();
            runBare();
        } else {
            runBare();
            runWrapped();
        }
    }
    double rounds = static_cast<double>(state.iterations());
    state.counters["wrapped_us"] = wrapped / rounds;
    state.counters["bare_us"] = bare / rounds;
    state.counters["ratio"] = wrapped / bare;
    std::printf("wrapper / bare Box2D per step, %s triggers: %.3f (%.1f us / %.1f us)\n",
                triggers ? "with" : "without", wrapped / bare, wrapped / rounds, bare / rounds);
}

}  // namespace

BENCHMARK(BM_WrappedStep)->Arg(1)->Arg(0);
BENCHMARK(BM_BareStep)->Arg(1)->Arg(0);
BENCHMARK(BM_Ratio)->Arg(1)->Arg(0)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
