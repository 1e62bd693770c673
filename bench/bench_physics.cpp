// One fixed step of a battle-sized world through the wrapper, against the same bodies,
// fixtures and joints stepped by bare Box2D. Prints the wrapper's cost as a ratio.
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

void BuildWrapped(Scene& scene) {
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
            auto* trigger = part->AddComponent<Collider2D>();
            trigger->SetShape(ColliderShape::Circle);
            trigger->SetRadius(12);
            trigger->SetIsTrigger(true);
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

void BuildBare(b2World& world) {
    b2BodyDef groundDef;
    groundDef.position = {0, -6};
    b2PolygonShape floor;
    floor.SetAsBox(20, 0.2f);
    world.CreateBody(&groundDef)->CreateFixture(&floor, 0);
    b2Body* pin = world.CreateBody(&groundDef);
    for (int r = 0; r < kRagdolls; ++r) {
        b2Body* previous = pin;
        for (int p = 0; p < kParts; ++p) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.position = {r * 3.0f - 12 + p * 0.5f, 0};
            b2Body* body = world.CreateBody(&def);
            b2PolygonShape box;
            box.SetAsBox(0.25f, 0.08f);
            body->CreateFixture(&box, 1);
            b2CircleShape circle;
            circle.m_p = {0.2f, 0};
            circle.m_radius = 0.08f;
            body->CreateFixture(&circle, 1);
            b2CircleShape trigger;
            trigger.m_radius = 0.12f;
            b2FixtureDef sensor;
            sensor.shape = &trigger;
            sensor.isSensor = true;
            body->CreateFixture(&sensor);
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

void BM_WrappedStep(benchmark::State& state) {
    Scene scene(7);
    BuildWrapped(scene);
    PhysicsWorld& world = scene.Get<PhysicsWorld>();
    for (int i = 0; i < 10; ++i) world.Step(Clock::kFixedDeltaTime);  // joints made, chains swinging
    for (auto _ : state) world.Step(Clock::kFixedDeltaTime);
}

void BM_BareStep(benchmark::State& state) {
    b2World world({0, -9.81f});
    BuildBare(world);
    for (int i = 0; i < 10; ++i) world.Step(Clock::kFixedDeltaTime, 8, 3);
    for (auto _ : state) world.Step(Clock::kFixedDeltaTime, 8, 3);
}

// The swinging chains settle over time; both sides run the same 500-step stretch each round.
template <class StepFn>
double TimeStretch(StepFn step) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 500; ++i) step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / 500;
}

void BM_Ratio(benchmark::State& state) {
    double wrapped = 0, bare = 0;
    for (auto _ : state) {
        Scene scene(7);
        BuildWrapped(scene);
        PhysicsWorld& w = scene.Get<PhysicsWorld>();
        b2World b({0, -9.81f});
        BuildBare(b);
        w.Step(Clock::kFixedDeltaTime);
        wrapped += TimeStretch([&] { w.Step(Clock::kFixedDeltaTime); });
        bare += TimeStretch([&] { b.Step(Clock::kFixedDeltaTime, 8, 3); });
    }
    state.counters["wrapped_us"] = wrapped / static_cast<double>(state.iterations());
    state.counters["bare_us"] = bare / static_cast<double>(state.iterations());
    state.counters["ratio"] = wrapped / bare;
    std::printf("wrapper / bare Box2D per step: %.3f\n", wrapped / bare);
}

}  // namespace

BENCHMARK(BM_WrappedStep);
BENCHMARK(BM_BareStep);
BENCHMARK(BM_Ratio)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
