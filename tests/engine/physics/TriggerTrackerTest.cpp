#include "engine/physics/TriggerTracker.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTestScene.h"

using namespace eng;
using namespace physics_test;

namespace {

// A short spear tip: short enough to jump clean over the target between two steps.
Object* MakeSpear(Scene& scene, Vec2 at, float headingDegrees, float speed) {
    Object* spear = Make(scene, "Spear", at);
    spear->SetEulerAngles({0, 0, headingDegrees});
    AddBox(spear, {12, 4}, true);
    RigidBody2D* body = AddBody(spear);
    body->SetGravityScale(0);
    float a = headingDegrees * kDeg2Rad;
    body->SetVelocity({speed * std::cos(a), speed * std::sin(a)});
    return spear;
}

}  // namespace

TEST(TriggerTracker, FastTriggerNeverJumpsOverACircleTrigger) {
    const float radius = 20, halfWidth = 2;
    Random rng(1234);
    int crossing = 0, missing = 0;
    for (int i = 0; i < 200; ++i) {
        float heading = rng.Range(-4.0f, 4.0f);
        // 600 units and a bit: where the steps fall along the path differs from throw to throw.
        float distance = 600 + rng.Range(0.0f, 40.0f);
        // Closest approach of the spear's path to the target's centre.
        float miss = distance * std::sin(std::fabs(heading) * kDeg2Rad);
        float reach = radius + halfWidth;
        if (std::fabs(miss - reach) < 1.0f) continue;  // grazing: either answer is fair
        bool crosses = miss < reach;

        Scene scene(7);
        Object* head = Make(scene, "Head", {distance, 0});
        AddCircle(head, radius, true);
        auto* log = head->AddComponent<ContactLog>();
        MakeSpear(scene, {0, 0}, heading, 2000);
        Steps(scene, 40);  // 1600 units: well past the head

        EXPECT_EQ(log->Count("enter Spear"), crosses ? 1 : 0) << "heading " << heading << " miss " << miss;
        EXPECT_EQ(log->Count("exit Spear"), crosses ? 1 : 0) << "heading " << heading;
        (crosses ? crossing : missing)++;
    }
    EXPECT_GT(crossing, 50);
    EXPECT_GT(missing, 50);
}

TEST(TriggerTracker, SwingingBladeCatchesWhatItSweepsOverWithinOneStep) {
    // A blade on a pivot swings from -40 to +40 degrees in one step: at its first and last
    // poses its tip is well short of x = 180, which it passes half way through the step.
    struct Case {
        float degrees, distance;
        bool swept;
    };
    const Case cases[] = {{0, 180, true}, {20, 150, true}, {60, 150, false}, {180, 100, false}};
    for (const Case& c : cases) {
        Scene scene(7);
        Object* blade = Make(scene, "Blade", {0, 0});
        blade->SetEulerAngles({0, 0, -40});
        AddBox(blade, {200, 4}, true)->SetOffset({100, 0});
        RigidBody2D* body = AddBody(blade, BodyType::Kinematic);
        body->SetAngularVelocity(80 / Clock::kFixedDeltaTime);
        float a = c.degrees * kDeg2Rad;
        Object* target = Make(scene, "Target", {c.distance * std::cos(a), c.distance * std::sin(a)});
        AddCircle(target, 5);
        auto* log = target->AddComponent<ContactLog>();
        Steps(scene, 1);
        ASSERT_NEAR(body->Rotation(), 40, 1e-2f);
        EXPECT_EQ(log->Count("enter Blade"), c.swept ? 1 : 0) << c.degrees;
    }
}

TEST(TriggerTracker, WhichPairsMakeTriggerContacts) {
    struct Case {
        const char* name;
        bool bodyA;
        BodyType typeA;
        bool bodyB;
        BodyType typeB;
        bool fires;
    };
    const Case cases[] = {
        {"kinematic vs kinematic", true, BodyType::Kinematic, true, BodyType::Kinematic, true},
        {"kinematic vs no body", true, BodyType::Kinematic, false, BodyType::Static, true},
        {"dynamic vs static body", true, BodyType::Dynamic, true, BodyType::Static, true},
        {"static body vs no body", true, BodyType::Static, false, BodyType::Static, false},
        {"no body vs no body", false, BodyType::Static, false, BodyType::Static, false},
    };
    for (const Case& c : cases) {
        Scene scene(7);
        Object* a = Make(scene, "A", {-200, 0});
        AddCircle(a, 20, true);
        if (c.bodyA) AddBody(a, c.typeA)->SetGravityScale(0);
        auto* log = a->AddComponent<ContactLog>();
        Object* b = Make(scene, "B", {200, 0});
        AddBox(b, {40, 40});
        if (c.bodyB) AddBody(b, c.typeB)->SetGravityScale(0);
        Steps(scene, 2);
        EXPECT_EQ(log->Events.size(), 0u) << c.name;

        a->SetPosition({190, 0, 0});  // the transform moves into the other
        Steps(scene, 2);
        EXPECT_EQ(log->Count("enter B"), c.fires ? 1 : 0) << c.name;
        a->SetPosition({-200, 0, 0});
        Steps(scene, 2);
        EXPECT_EQ(log->Count("exit B"), c.fires ? 1 : 0) << c.name;
    }
}

TEST(TriggerTracker, BothSidesHearInCreationOrder) {
    Scene scene(7);
    Object* spear = Make(scene, "Spear", {0, 0});
    AddCircle(spear, 10, true);
    AddBody(spear, BodyType::Kinematic);
    auto* spearLog = spear->AddComponent<ContactLog>();
    std::vector<ContactLog*> logs;
    for (const char* name : {"C", "A", "B"}) {
        Object* part = Make(scene, name, {0, 0});
        AddCircle(part, 30);
        logs.push_back(part->AddComponent<ContactLog>());
    }
    Steps(scene, 1);
    EXPECT_EQ(spearLog->Events, (std::vector<std::string>{"enter C", "enter A", "enter B"}));
    for (ContactLog* log : logs) EXPECT_EQ(log->Events, std::vector<std::string>{"enter Spear"});
}

TEST(TriggerTracker, WhatAFastBodyMeetsFirstInAStepIsToldFirst) {
    // A helmet round a head, made after it: both are met in one step, the helmet earlier.
    Scene scene(7);
    Object* head = Make(scene, "Head", {300, 0});
    AddCircle(head, 30);
    Object* helmet = Make(scene, "Helmet", {300, 0});
    AddCircle(helmet, 40);
    Object* spear = MakeSpear(scene, {228, 0}, 0, 2000);
    auto* log = spear->AddComponent<ContactLog>();
    Steps(scene, 1);
    EXPECT_EQ(log->Events, (std::vector<std::string>{"enter Helmet", "enter Head"}));
}

namespace {

// Switches off or destroys what it touches, the way a spear sticks or a bubble bursts.
struct Breaker : ContactLog {
    bool destroy = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        ContactLog::OnTriggerEnter2D(other);
        if (destroy)
            GetScene().Destroy(other.GetObject());
        else
            other.SetEnabled(false);
    }
};

}  // namespace

TEST(TriggerTracker, DisablingOrDestroyingInACallbackReportsOneExit) {
    for (bool destroy : {false, true}) {
        Scene scene(7);
        Object* spear = Make(scene, "Spear", {0, 0});
        AddCircle(spear, 10, true);
        AddBody(spear, BodyType::Kinematic);
        auto* breaker = spear->AddComponent<Breaker>();
        breaker->destroy = destroy;
        Object* a = Make(scene, "A", {0, 0});
        AddCircle(a, 30);
        auto* logA = a->AddComponent<ContactLog>();
        Object* b = Make(scene, "B", {5, 0});
        AddCircle(b, 30);
        Steps(scene, 3);

        // Each enter runs in full before the next; the broken partners leave with one exit each,
        // after the enters already queued.
        EXPECT_EQ(breaker->Events, (std::vector<std::string>{"enter A", "enter B", "exit A", "exit B"}))
            << (destroy ? "destroy" : "disable");
        if (!destroy) {
            EXPECT_EQ(logA->Events, (std::vector<std::string>{"enter Spear", "exit Spear"}));
        }
        EXPECT_EQ(scene.FindByName("A") == nullptr, destroy);
    }
}

TEST(TriggerTracker, LeavingTheTriggerByDeactivationReportsAnExit) {
    Scene scene(7);
    Object* zone = Make(scene, "Zone", {0, 0});
    AddBox(zone, {100, 100}, true);
    auto* log = zone->AddComponent<ContactLog>();
    Object* runner = Make(scene, "Runner", {0, 0});
    AddCircle(runner, 10);
    AddBody(runner, BodyType::Kinematic);
    Steps(scene, 1);
    runner->SetActive(false);
    EXPECT_EQ(log->Events, (std::vector<std::string>{"enter Runner", "exit Runner"}));
    runner->SetActive(true);
    Steps(scene, 1);
    EXPECT_EQ(log->Count("enter Runner"), 2);
}

// Boxes of things lying still are kept from step to step: moving one of them must still count.
TEST(TriggerTracker, AZoneMovedOntoACrateAtRestFindsItAndLeavesIt) {
    for (bool kinematic : {false, true}) {
        Scene scene(7);
        AddBox(Make(scene, "Ground", {0, -100}), {1000, 20});
        Object* crate = Make(scene, "Crate", {0, -70});
        AddBox(crate, {40, 40});
        RigidBody2D* body = AddBody(crate);
        Object* zone = Make(scene, "Zone", {300, -40});  // clear of the ground, over the crate's top
        AddBox(zone, {40, 40}, true);
        if (kinematic) AddBody(zone, BodyType::Kinematic);
        auto* log = zone->AddComponent<ContactLog>();
        Steps(scene, 150);
        ASSERT_FALSE(body->IsAwake()) << kinematic;
        ASSERT_TRUE(log->Events.empty()) << kinematic;

        zone->SetPosition({10, -40, 0});
        Steps(scene, 2);
        zone->SetPosition({300, -40, 0});
        Steps(scene, 2);
        EXPECT_EQ(log->Events, (std::vector<std::string>{"enter Crate", "exit Crate"})) << kinematic;
    }
}
