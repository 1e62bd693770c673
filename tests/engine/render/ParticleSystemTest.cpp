/*
 * Runs a particle system inside a real scene at 60 frames a second and checks how many particles
 * live, where they move and how they are drawn. A test seeds a scene with 7, sets the system's
 * public fields, then calls Play for a timed cycle of bursts and rate, or Emit for a fixed number
 * of particles at once. Scene frames, mostly stepped through RunFor, move time on, so an expected
 * count or height follows from the seconds run so far and the lifetimes set at the start.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/View.h"
#include "engine/scene/Scene.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60;

// PlayOnAwake is switched off so that nothing is born until the test calls Play or Emit, which
// leaves room to set the other fields first. With a Duration of 1, a burst time or the end of a
// cycle reads directly as seconds.
ParticleSystem* MakeSystem(Scene& scene) {
    Object* o = scene.CreateObject("Particles");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->PlayOnAwake = false;
    ps->Duration = 1;
    return ps;
}

// Still particles that only fall.
ParticleSystem* MakeFalling(Scene& scene, float lifetime, float gravity) {
    ParticleSystem* ps = MakeSystem(scene);
    ps->StartSpeed = {0, 0};
    ps->StartLifetime = {lifetime, lifetime};
    ps->Gravity = gravity;
    return ps;
}

void RunFor(Scene& scene, float seconds) {
    // Adding 0.5 before the cut to int rounds to the nearest frame. For 0.3 s that is 18 frames,
    // even if the float division lands just under 18.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) scene.Frame(kFrame);
}

TEST(ParticleSystemTest, BurstParticlesLiveTheirLifetimeThenTheSystemDies) {
    Scene scene(7);
    ParticleSystem* ps = MakeSystem(scene);
    ps->StartLifetime = {0.5f, 0.5f};
    ps->Bursts = {{0, 10}, {0.2f, 5}};
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 10) << "a burst at time 0 goes out with Play";
    RunFor(scene, 0.3f);
    EXPECT_EQ(ps->ParticleCount(), 15);
    RunFor(scene, 0.3f);  // 0.6 s: the first burst is over, the second lives until 0.7 s
    EXPECT_EQ(ps->ParticleCount(), 5);
    RunFor(scene, 0.2f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    // Being alive means still playing or still holding particles. At 0.8 s the last particle is
    // gone but the 1 s cycle runs on; at 1.1 s both are over.
    EXPECT_TRUE(ps->IsAlive()) << "still within its duration";
    RunFor(scene, 0.3f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, AStartDelayHoldsBackTheWholeCycle) {
    Scene scene(7);
    ParticleSystem* ps = MakeSystem(scene);
    // Two seconds outlast the 1.75 s this test runs, so no death disturbs the counts.
    ps->StartLifetime = {2, 2};
    ps->Bursts = {{0, 10}, {0.2f, 5}};
    ps->StartDelay = 0.5f;
    ps->Play();
    EXPECT_EQ(ps->ParticleCount(), 0);
    RunFor(scene, 0.45f);
    EXPECT_EQ(ps->ParticleCount(), 0);
    RunFor(scene, 0.1f);
    EXPECT_EQ(ps->ParticleCount(), 10) << "the first burst once the delay is over";
    RunFor(scene, 0.2f);  // 0.75 s: 0.25 s into the cycle
    EXPECT_EQ(ps->ParticleCount(), 15);
    RunFor(scene, 1);  // the cycle ends 1 s after the delay, not after Play
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(ParticleSystemTest, GravityPullsParticlesDownOnScaledTime) {
    Scene scene(7);
    ParticleSystem* ps = MakeFalling(scene, 5, 100);
    // Emit gives birth at once and needs no Play, so this particle is the only one.
    ps->Emit(1);
    RunFor(scene, 1);
    ASSERT_EQ(ps->ParticleCount(), 1);
    const Particle& p = ps->Particles()[0];
    // The speed changes before the position in each step, so the fall is slightly longer than the
    // formula: 100 * (1 + 2 + ... + 60) / 3600 is about 50.8, which the tolerance of 1.5 allows.
    EXPECT_NEAR(p.position.y, -50, 1.5f);  // half g t squared
    EXPECT_NEAR(p.velocity.y, -100, 0.5f);
    EXPECT_NEAR(p.position.x, 0, 1e-4f);

    scene.GetClock().SetTimeScale(0);
    // The height is copied because p refers to the system's own particle, which later frames may
    // change. Comparing through p would compare the value with itself.
    const float y = p.position.y;
    RunFor(scene, 0.5f);
    EXPECT_EQ(ps->Particles()[0].position.y, y) << "a paused game freezes its particles";
}

TEST(ParticleSystemTest, ParticlesFallingThroughTheFloorLieOnItForTheRestOfTheirLife) {
    Scene scene(7);
    ParticleSystem* ps = MakeFalling(scene, 2, 1000);
    ps->SetFloor(-100);
    ps->Emit(1);
    // Moving the object sets where the next particle is born; the one already in the air keeps its
    // own position and still falls from 0.
    ps->GetObject()->SetPosition({0, -150, 0});
    ps->Emit(1);  // born under the floor: nothing to land on
    // From 0 the first particle reaches -100 after about 0.45 s, since 500 * t * t = 100. The
    // second falls about 508 units from -150 to roughly -658, well below the -500 checked. Both
    // live for 2 s, so they last through the extra half second too.
    RunFor(scene, 1);
    ASSERT_EQ(ps->ParticleCount(), 2);
    const Particle& fell = ps->Particles()[0];
    EXPECT_TRUE(fell.landed);
    EXPECT_FLOAT_EQ(fell.position.y, -100);
    EXPECT_EQ(fell.velocity.y, 0);
    EXPECT_FALSE(ps->Particles()[1].landed);
    EXPECT_LT(ps->Particles()[1].position.y, -500);
    RunFor(scene, 0.5f);
    EXPECT_FLOAT_EQ(ps->Particles()[0].position.y, -100) << "it stays where it came down";
}

TEST(ParticleSystemTest, ConeEmitsAroundTheObjectsUpDirectionAtStartSpeed) {
    Scene scene(7);
    ParticleSystem* ps = MakeSystem(scene);
    ps->GetObject()->SetLocalEulerAngles({0, 0, -90});  // up now points right
    ps->Shape = ParticleShape::Cone;
    ps->Angle = 10;
    ps->StartSpeed = {200, 200};
    ps->Emit(50);
    for (const Particle& p : ps->Particles()) {
        EXPECT_NEAR(p.velocity.Length(), 200, 1e-2f);
        // All directions must lie within 10 degrees of the object's up, with half a degree of
        // slack: 200 * cos(10.5 degrees) is about 196.6. The length check above makes the x part
        // alone enough to bound the angle.
        EXPECT_GT(p.velocity.x, 200 * std::cos(10.5f * kDeg2Rad));
    }
}

TEST(ParticleSystemTest, RateLoopingAndStop) {
    Scene scene(7);
    ParticleSystem* ps = MakeSystem(scene);
    // Lifetimes far longer than the run mean that the count is simply the number of births.
    ps->StartLifetime = {10, 10};
    ps->RateOverTime = 30;
    ps->Looping = true;
    ps->Bursts = {{0, 4}};
    ps->Play();
    RunFor(scene, 2.5f);
    // 30 a second for 2.5 s, and the burst at the start of each of three cycles.
    EXPECT_NEAR(ps->ParticleCount(), 75 + 12, 1);
    ps->Stop();
    int count = ps->ParticleCount();
    RunFor(scene, 0.5f);
    EXPECT_EQ(ps->ParticleCount(), count) << "stopped: no more emission, the living stay";
    EXPECT_TRUE(ps->IsAlive());
    // Passing true also removes the living particles, so the system stops being alive at once
    // instead of when the last one dies.
    ps->Stop(true);
    EXPECT_FALSE(ps->IsAlive());
}

// Births, deaths and motion are worked out only when the particles are looked at. Looked at
// every frame or once at the end (past the longest stretch left waiting), with the object
// moving and turning, the settings changed halfway, the cap reached and a stop and a new play
// between, they must be the very same particles.
TEST(ParticleSystemTest, ParticlesLookedAtLateAreTheSameAsIfLookedAtEveryFrame) {
    Scene watchedScene(7), unseenScene(7);  // the same draws in both
    // PlayOnAwake is left as it comes here, and the loop calls Play only at frame 500. The
    // particles from before the change at frame 300 that the last check asks for must come from
    // the system starting by itself.
    auto make = [](Scene& scene) {
        auto* ps = scene.CreateObject("Particles")->AddComponent<ParticleSystem>();
        ps->StartLifetime = {5, 30};
        ps->StartSpeed = {50, 300};
        ps->Shape = ParticleShape::Circle;
        ps->RateOverTime = 20;
        ps->Looping = true;
        ps->Gravity = 200;
        ps->MaxParticles = 220;
        return ps;
    };
    ParticleSystem* watched = make(watchedScene);
    ParticleSystem* unseen = make(unseenScene);
    for (int frame = 0; frame < 900; ++frame) {
        for (ParticleSystem* ps : {watched, unseen}) {
            Object* o = ps->GetObject();
            o->SetPosition({static_cast<float>(frame), 100 * std::sin(frame * 0.05f), 0});
            o->SetLocalEulerAngles({0, 0, static_cast<float>(frame)});
            // A change must apply from this frame on, even to a system that still has earlier
            // frames to work out. If the waiting steps ran later with the new gravity or floor,
            // the two sets of particles would drift apart.
            if (frame == 300) {
                ps->Gravity = 900;
                ps->SetFloor(-400);
                ps->Shape = ParticleShape::Cone;
                ps->Radius = 40;
                ps->SetStartColor(Color(1, 0, 0, 1));
                ps->StartSpeed = {400, 600};
            }
            if (frame == 450) ps->Stop();
            if (frame == 500) ps->Play();
        }
        watchedScene.Frame(kFrame);
        unseenScene.Frame(kFrame);
        // This call is the only difference between the two systems: it brings the watched one up
        // to date every frame, while the other is first read after the loop.
        watched->Particles();
    }
    ASSERT_EQ(watched->ParticleCount(), unseen->ParticleCount());
    // Without a good number of particles the comparison below would prove little, and with none it
    // would pass without checking anything.
    ASSERT_GT(unseen->ParticleCount(), 100);
    int landed = 0, red = 0;
    for (int i = 0; i < unseen->ParticleCount(); ++i) {
        const Particle& a = watched->Particles()[i];
        const Particle& b = unseen->Particles()[i];
        // Exact equality is wanted, not nearness, so catching up has to give the same float
        // results as stepping frame by frame.
        EXPECT_EQ(a.position, b.position) << i;
        EXPECT_EQ(a.velocity, b.velocity) << i;
        EXPECT_EQ(a.landed, b.landed) << i;
        EXPECT_EQ(a.age, b.age) << i;
        EXPECT_EQ(a.lifetime, b.lifetime) << i;
        EXPECT_EQ(a.size, b.size) << i;
        EXPECT_EQ(a.color, b.color) << i;
        landed += b.landed;
        red += b.color == Color(1, 0, 0, 1);
    }
    EXPECT_GT(landed, 0);
    EXPECT_GT(red, 0);
    EXPECT_LT(red, unseen->ParticleCount()) << "some from before the change live on";
}

// Each particle moves on every step after its birth and not on the step it is born in,
// however long it goes unlooked at.
TEST(ParticleSystemTest, AParticleBornLaterMovesOnlyOnTheStepsAfterItsBirth) {
    Scene scene(7);
    ParticleSystem* ps = MakeFalling(scene, 10, 100);
    // Repeats the fall with the same float operations in the same order, speed first and then
    // height. A closed formula would round differently and fail the exact comparison. With gravity
    // 100, 30 steps give about -12.92 and 20 steps about -5.83.
    auto fallAfter = [&](int steps) {
        float y = 0, v = 0;
        for (int i = 0; i < steps; ++i) {
            v -= ps->Gravity * kFrame;
            y += v * kFrame;
        }
        return y;
    };
    ps->Emit(1);
    RunFor(scene, 10 * kFrame);
    ps->Emit(1);
    RunFor(scene, 20 * kFrame);
    ASSERT_EQ(ps->ParticleCount(), 2);
    EXPECT_EQ(ps->Particles()[0].position.y, fallAfter(30));
    EXPECT_EQ(ps->Particles()[1].position.y, fallAfter(20));
}

TEST(ParticleSystemTest, ColourAndSizeFollowTheLifeCurve) {
    Scene scene(7);
    ParticleSystem* ps = MakeSystem(scene);
    ps->StartLifetime = {1, 1};
    ps->StartSize = {10, 10};
    ps->SizeOverLifetime = {1, 3};
    ps->SetStartColor(Color(1, 0.5f, 1, 1));
    ps->ColorOverLifetime = {{0, Color(1, 1, 1, 1)}, {0.5f, Color(1, 1, 0, 1)}, {1, Color(1, 1, 0, 0)}};
    ps->Emit(1);
    // A copy, so its age can be set freely without running the scene. With a lifetime of 1, the
    // age is also the fraction of life passed.
    Particle p = ps->Particles()[0];
    const struct {
        float age;
        Color color;
        float size;
    } cases[] = {
        {0, {1, 0.5f, 1, 1}, 10},
        {0.25f, {1, 0.5f, 0.5f, 1}, 15},
        {0.5f, {1, 0.5f, 0, 1}, 20},
        {0.75f, {1, 0.5f, 0, 0.5f}, 25},
        {1, {1, 0.5f, 0, 0}, 30},
    };
    // The curve multiplies the starting value and is linear between its keys. At age 0.25 the size
    // is 10 * 1.5 = 15 and blue is halfway from 1 to 0; at 0.75 alpha is halfway down, while green
    // keeps the 0.5 it started with.
    for (const auto& c : cases) {
        p.age = c.age;
        Color got = ps->ColorAt(p);
        EXPECT_NEAR(got.b, c.color.b, 1e-4f) << c.age;
        EXPECT_NEAR(got.a, c.color.a, 1e-4f) << c.age;
        EXPECT_NEAR(got.g, c.color.g, 1e-4f) << c.age;
        EXPECT_NEAR(ps->SizeAt(p), c.size, 1e-4f) << c.age;
    }
}

TEST(ParticleSystemTest, DrawsOneTintedQuadPerVisibleParticle) {
    Scene scene(7);
    ParticleSystem* ps = MakeSystem(scene);
    ps->StartSpeed = {0, 0};
    ps->StartSize = {10, 10};
    ps->SetStartColor(Color(1, 0, 0, 1));
    ps->Emit(3);
    NullRenderDevice device({1280, 720});
    View view;
    // A half-height of 360 on a 720 pixel screen makes one unit one pixel, so a particle at the
    // origin lands in the middle at (640, 360) and a size of 10 stays 10 pixels.
    view.halfHeight = 360;
    view.screen = {1280, 720};
    device.BeginFrame(Color::Black());
    ps->Draw(device, view);
    ASSERT_EQ(device.Records().size(), 3u);
    const auto& q = device.Records()[0].quad;
    EXPECT_EQ(q.position, Vec2(640, 360));
    EXPECT_EQ(q.size, Vec2(10, 10));
    EXPECT_EQ(q.color, Color(1, 0, 0, 1));
    EXPECT_NE(q.sprite, nullptr) << "the soft dot";
}

}  // namespace
}  // namespace eng
