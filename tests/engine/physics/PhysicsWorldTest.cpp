/*
 * Tests the physics world through small scenes: which pairs may touch, what contact callbacks
 * report, what queries return and whether fast bodies are stopped. A test that needs its own
 * gravity or layers calls Configure straight after making the scene, before the world exists.
 * Contact tests then place objects, run fixed steps and read positions or a ContactLog, while
 * queries are also asked without a step. Tests with a table of cases make a fresh scene for each,
 * so no contact or speed carries over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsTestScene.h"
#include "engine/assets/Settings.h"
#include "engine/scene/Layers.h"

using namespace eng;
using namespace physics_test;

namespace {

// A layer's number is its place in the list: Default 0, Enemy 1, Weapon 2, BounceBoardIgnore 3.
// The tests below use these numbers directly, so a change of order here changes what they check.
void Configure(Scene& scene) {
    auto settings = std::make_shared<Settings>();
    settings->SetJson(nlohmann::json::parse(R"({"physics": {
        "gravity": [0, -500],
        "layers": ["Default", "Enemy", "Weapon", "BounceBoardIgnore"],
        "ignore": [["Weapon", "BounceBoardIgnore"], ["Enemy", "Enemy"]]}})"));
    scene.Set(settings);  // the world reads it when it is made
}

}  // namespace

TEST(PhysicsWorld, ReadsGravityLayersAndMatrixFromSettings) {
    Scene scene(7);
    Configure(scene);
    PhysicsWorld& world = scene.Get<PhysicsWorld>();
    EXPECT_EQ(world.Gravity(), (Vec2{0, -500}));
    const Layers& layers = scene.Get<Layers>();
    EXPECT_EQ(layers.IndexOf("BounceBoardIgnore"), 3);
    // One "ignore" entry counts in both directions, and naming a layer twice makes it ignore
    // itself.
    EXPECT_TRUE(world.GetIgnoreLayerCollision(2, 3));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(3, 2));
    EXPECT_TRUE(world.GetIgnoreLayerCollision(1, 1));
    EXPECT_FALSE(world.GetIgnoreLayerCollision(1, 2));
}

TEST(PhysicsWorld, ExcludedLayersGetNoContactOfAnyKind) {
    struct Case {
        int spearLayer, otherLayer;
        bool trigger;
        bool contact;
    };
    const Case cases[] = {{2, 1, true, true},  {2, 3, true, false}, {1, 1, true, false},
                          {2, 1, false, true}, {2, 3, false, false}};
    for (const Case& c : cases) {
        Scene scene(7);
        Configure(scene);
        Object* ground = Make(scene, "Ground", {0, -100});
        ground->SetLayer(c.otherLayer);
        AddBox(ground, {1000, 40});
        auto* log = ground->AddComponent<ContactLog>();
        Object* spear = Make(scene, "Spear", {0, 0});
        spear->SetLayer(c.spearLayer);
        AddBox(spear, {40, 10}, c.trigger);
        AddBody(spear);
        Steps(scene, 50);
        // A trigger pair logs "enter" and a solid pair "collide", so the sum counts first contacts
        // of either kind.
        int enters = log->Count("enter") + log->Count("collide");
        EXPECT_EQ(enters, c.contact ? 1 : 0) << c.spearLayer << "/" << c.otherLayer << " " << c.trigger;
        // An excluded solid pair falls through; an allowed one lands.
        if (!c.trigger) {
            // A spear that lands rests near y = -75, half its height above the ground's top at
            // -80. One that falls freely for 1 s at 500 units/s² is near -250.
            EXPECT_EQ(spear->Position().y > -100, c.contact);
        }
    }
}

TEST(PhysicsWorld, LayerChangeAtRunTimeTakesEffect) {
    Scene scene(7);
    Configure(scene);
    Object* board = Make(scene, "Board", {200, 0});
    board->SetLayer(3);
    AddBox(board, {20, 200}, true);
    auto* log = board->AddComponent<ContactLog>();
    Object* spear = Make(scene, "Spear", {0, 0});
    spear->SetLayer(0);
    AddBox(spear, {40, 6}, true);
    RigidBody2D* body = AddBody(spear);
    body->SetGravityScale(0);
    body->SetVelocity({1000, 0});
    // The collider was added while the spear was on layer 0, which may touch the board, so the new
    // layer has to reach a collider that is already there. In 30 steps the spear flies 600 units,
    // right across the board at x = 200.
    spear->SetLayer(2);  // ignores the board from now on
    Steps(scene, 30);
    EXPECT_TRUE(log->Events.empty());
}

TEST(PhysicsWorld, CollisionEnterReachesBothSidesOnceWithNormalAndVelocity) {
    Scene scene(7);
    Object* ground = Make(scene, "Ground", {0, -100});
    AddBox(ground, {1000, 40});
    auto* groundLog = ground->AddComponent<ContactLog>();
    Object* helmet = Make(scene, "Helmet", {0, 0});

    {
        auto* c = helmet->AddComponent<Collider2D>();
        c->SetShape(ColliderShape::Capsule);  // three fixtures, one collider: one enter
        c->SetSize({40, 20});
    }
    AddBody(helmet);
    auto* helmetLog = helmet->AddComponent<ContactLog>();
    Steps(scene, 60);
    ASSERT_EQ(helmetLog->Events, std::vector<std::string>{"collide Ground"});
    ASSERT_EQ(groundLog->Events, std::vector<std::string>{"collide Helmet"});
    const Collision2D& hit = helmetLog->Collisions[0];
    EXPECT_NEAR(hit.Normal.y, 1, 1e-3f);  // from the ground up to the helmet
    // The helmet's lower side falls 70 units to the ground's top, which gives about 370 units/s at
    // 981 units/s². The value is the other side's velocity as seen from the helmet, so it points
    // up.
    EXPECT_GT(hit.RelativeVelocity.y, 200);  // the ground comes up at the falling helmet
    // The ground has no rigid body, so the helmet's record holds null here, while the ground's
    // record names the helmet's body.
    EXPECT_EQ(hit.Body, nullptr);
    ASSERT_FALSE(hit.Points.empty());
    EXPECT_NEAR(hit.Points[0].y, -80, 2);
    EXPECT_EQ(groundLog->Collisions[0].Body, helmet->GetComponent<RigidBody2D>());
    EXPECT_NEAR(groundLog->Collisions[0].Normal.y, -1, 1e-3f);
}

TEST(PhysicsWorld, CircleCastReturnsHitsNearestFirstWithinTheMask) {
    Scene scene(7);
    Configure(scene);
    // Made out of order of distance, so that a result in order of creation would fail the checks
    // below.
    const std::tuple<const char*, float, int> boxes[] = {{"Far", 500, 1}, {"Near", 100, 1}, {"Mid", 300, 0}};
    for (auto [name, x, layer] : boxes) {
        Object* o = Make(scene, name, {x, 0});
        o->SetLayer(layer);
        AddBox(o, {20, 20});
    }
    Object* off = Make(scene, "Off", {300, 200});  // beside the path
    AddBox(off, {20, 20});
    PhysicsWorld& world = scene.Get<PhysicsWorld>();

    auto all = world.CircleCastAll({0, 0}, 5, {1, 0}, 2000);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].Collider->Name(), "Near");
    EXPECT_EQ(all[1].Collider->Name(), "Mid");
    EXPECT_EQ(all[2].Collider->Name(), "Far");
    EXPECT_NEAR(all[0].Distance, 85, 0.5f);  // 100 - half the box - the radius
    EXPECT_NEAR(all[0].Point.x, 90, 1.5f);  // Box2D keeps a 1-unit skin on polygons
    EXPECT_NEAR(all[0].Normal.x, -1, 1e-3f);

    // The mask has one bit for each layer. 1 << 1 keeps layer 1 and so leaves out Mid, which is on
    // layer 0.
    auto enemies = world.CircleCastAll({0, 0}, 5, {1, 0}, 2000, 1u << 1);
    ASSERT_EQ(enemies.size(), 2u);
    EXPECT_EQ(enemies[0].Collider->Name(), "Near");
    EXPECT_EQ(enemies[1].Collider->Name(), "Far");

    EXPECT_EQ(world.CircleCastAll({0, 0}, 5, {1, 0}, 50).size(), 0u);  // too short
    // The circle starts inside Near, which counts as a hit at distance 0.
    auto inside = world.CircleCastAll({100, 0}, 5, {1, 0}, 50);
    ASSERT_EQ(inside.size(), 1u);
    EXPECT_EQ(inside[0].Distance, 0);

    // Near lies in the ray's path but is on layer 1, outside the mask, so it does not block. A ray
    // has no radius, so the distance is to Mid's near face: 300 - 10 = 290.
    RaycastHit2D ray = world.Raycast({0, 0}, {1, 0}, 2000, 1u << 0);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray.Collider->Name(), "Mid");
    EXPECT_NEAR(ray.Distance, 290, 0.5f);
    EXPECT_FALSE(world.Raycast({0, 0}, {0, 1}, 2000));
}

TEST(PhysicsWorld, OverlapCircleFindsTouchingCollidersOfTheMask) {
    Scene scene(7);
    Object* a = Make(scene, "Button", {0, 0});
    AddCircle(a, 10, true);
    Object* b = Make(scene, "Wall", {40, 0});
    b->SetLayer(1);
    AddBox(b, {20, 100});
    PhysicsWorld& world = scene.Get<PhysicsWorld>();
    // The circle spans x -10 to 40 and meets both the button, which ends at 10, and the wall,
    // which starts at 30. Triggers are found like solid colliders. With radius 4 it spans 11 to 19
    // and fits between the two.
    EXPECT_EQ(world.OverlapCircleAll({15, 0}, 25).size(), 2u);
    EXPECT_EQ(world.OverlapCircleAll({15, 0}, 25, 1u << 0).size(), 1u);
    EXPECT_EQ(world.OverlapCircleAll({15, 0}, 4).size(), 0u);
    b->SetPosition({500, 0, 0});  // queries see the transform as it is now
    EXPECT_EQ(world.OverlapCircleAll({15, 0}, 25).size(), 1u);
}

TEST(PhysicsWorld, DebugOutlinesOnlyWhenSwitchedOn) {
    Scene scene(7);
    Object* o = Make(scene, "Box", {100, 50});
    AddBox(o, {20, 40});
    PhysicsWorld& world = scene.Get<PhysicsWorld>();
    EXPECT_FALSE(world.DebugDraw());
    EXPECT_TRUE(world.DebugOutlines().empty());
    world.SetDebugDraw(true);
    auto lines = world.DebugOutlines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].Points.size(), 4u);
    // Corners are in world units. Taking absolute distances from the centre makes the check
    // independent of which corner comes first.
    for (Vec2 p : lines[0].Points) {
        EXPECT_NEAR(std::fabs(p.x - 100), 10, 0.01f);
        EXPECT_NEAR(std::fabs(p.y - 50), 20, 0.01f);
    }
}

TEST(PhysicsWorld, AnIgnoredPairGetsNoContactOfAnyKindUntilAllowedAgain) {
    for (bool trigger : {false, true}) {
        Scene scene(7);
        Object* ground = Make(scene, "Ground", {0, -100});
        Collider2D* floor = AddBox(ground, {1000, 40}, trigger);
        auto* log = ground->AddComponent<ContactLog>();
        Object* crate = Make(scene, "Crate", {0, 0});
        Collider2D* box = AddBox(crate, {40, 40});
        AddBody(crate);
        // A second crate that is not ignored shows that the floor still meets everything else.
        Object* other = Make(scene, "Other", {200, 0});
        AddBox(other, {40, 40});
        AddBody(other);
        PhysicsWorld& world = scene.Get<PhysicsWorld>();
        world.IgnoreCollision(*floor, *box);
        // Asked with the arguments swapped, since the pair has no order.
        EXPECT_TRUE(world.GetIgnoreCollision(*box, *floor));
        Steps(scene, 30);
        const std::string met = trigger ? "enter " : "collide ";
        EXPECT_EQ(log->Count(met + "Crate"), 0) << trigger;
        EXPECT_EQ(log->Count(met + "Other"), 1) << trigger;
        if (!trigger) {
            // Free fall over these 30 steps is about 180 units, well past the floor, whose
            // underside is at -120.
            EXPECT_LT(crate->Position().y, -100);  // through the floor
            EXPECT_GT(other->Position().y, -100);
        }
        // Allowed again, the pair meets as any other.
        crate->SetPosition({0, 0, 0});
        // The crate has gained about 590 units/s by now. Clearing it lets the second drop start
        // from rest like the first.
        crate->GetComponent<RigidBody2D>()->SetVelocity({});
        world.IgnoreCollision(*floor, *box, false);
        // The gap to the floor is 60 units and 20 steps of free fall cover about 82, so the crate
        // arrives in time.
        Steps(scene, 20);
        EXPECT_EQ(log->Count(met + "Crate"), 1) << trigger;
        if (!trigger) {
            EXPECT_GT(crate->Position().y, -100);
        }
    }
}

TEST(PhysicsWorld, IgnoringAPairAtRestSeparatesItAndLeavingTheWorldForgetsIt) {
    Scene scene(7);
    Object* ground = Make(scene, "Ground", {0, -100});
    Collider2D* floor = AddBox(ground, {1000, 40});
    // Starts exactly in its resting place: the floor's top at -80 plus half the crate's height.
    Object* crate = Make(scene, "Crate", {0, -60});
    Collider2D* box = AddBox(crate, {40, 40});
    AddBody(crate);
    Steps(scene, 30);
    ASSERT_NEAR(crate->Position().y, -60, 2);  // resting on the floor
    PhysicsWorld& world = scene.Get<PhysicsWorld>();
    // The crate has lain still for 0.6 s, and Box2D may put a body to sleep after half a second of
    // rest. The call must end the contact and also get a sleeping crate moving.
    world.IgnoreCollision(*floor, *box);
    Steps(scene, 20);
    EXPECT_LT(crate->Position().y, -100);  // the contact it had is gone

    // Disabling takes the collider out of the world and its ignored pairs go with it, so it comes
    // back able to land on the floor.
    box->SetEnabled(false);
    box->SetEnabled(true);
    EXPECT_FALSE(world.GetIgnoreCollision(*floor, *box));
    crate->SetPosition({0, 0, 0});
    Steps(scene, 40);
    EXPECT_NEAR(crate->Position().y, -60, 2);
}

TEST(PhysicsWorld, OverlapsTellsWhetherTwoShapesMeetNow) {
    struct Case {
        Vec2 at;
        bool overlaps;
    };
    // Two 40-unit boxes, kinematic and without contacts between them; the second moved by its transform.
    const Case cases[] = {{{0, 0}, true}, {{30, 30}, true}, {{60, 0}, false}, {{0, -45}, false}};
    // Each box reaches 20 from its centre, so they meet while the centres are less than 40 apart
    // on both axes. (30, 30) overlaps at a corner and (0, -45) leaves a gap of 5.
    for (const Case& c : cases) {
        Scene scene(7);
        Object* a = Make(scene, "A", {0, 0});
        Collider2D* ca = AddBox(a, {40, 40});
        AddBody(a, BodyType::Kinematic);
        Object* b = Make(scene, "B", {500, 0});
        Collider2D* cb = AddBox(b, {40, 40}, true);
        AddBody(b, BodyType::Kinematic);
        Steps(scene, 1);
        // No step runs after this move, so the answer has to come from the transform and not from
        // where the body was at the last step, 500 units away.
        b->SetPosition({c.at.x, c.at.y, 0});
        EXPECT_EQ(scene.Get<PhysicsWorld>().Overlaps(*ca, *cb), c.overlaps) << c.at.x << "," << c.at.y;
    }
}

TEST(PhysicsWorld, ASolidBodyNeverPassesThroughAWallWhateverGaveItSpeed) {
    // From rest, the crate would be past the wall after one step: 3000 units/s is 60 units a
    // step against a wall 4 thick; 6000 is 120 against one 40 thick, which it would skip whole.
    enum class Push { Velocity, Impulse, Force };
    struct Wall {
        bool kinematic;
        float thickness, speed;
    };
    const Wall walls[] = {{false, 4, 3000}, {true, 4, 3000}, {false, 40, 6000}};
    for (const Wall& w : walls)
        for (Push push : {Push::Velocity, Push::Impulse, Push::Force}) {
            Scene scene(7);
            // Half the thickness is added so that the near face is at x = 40 in every case, and
            // one limit serves them all.
            Object* wall = Make(scene, "Wall", {40 + w.thickness / 2, 0});
            AddBox(wall, {w.thickness, 400});
            if (w.kinematic) AddBody(wall, BodyType::Kinematic);
            Object* crate = Make(scene, "Crate", {0, 0});
            AddBox(crate, {10, 10});
            RigidBody2D* body = AddBody(crate);
            body->SetGravityScale(0);
            Steps(scene, 1);
            switch (push) {
                case Push::Velocity: body->SetVelocity({w.speed, 0}); break;
                case Push::Impulse: body->AddForce({w.speed, 0}, ForceMode2D::Impulse); break;
                // A force acts for one step of 0.02 s, so dividing by 0.02 gives the same push as
                // the impulse: 3000 / 0.02 * 0.02 = 3000.
                case Push::Force: body->AddForce({w.speed / 0.02f, 0}); break;
            }
            Steps(scene, 3);
            EXPECT_LT(crate->Position().x, 40) << w.kinematic << " " << w.thickness << " " << static_cast<int>(push);
        }
}

TEST(PhysicsWorld, AFastThinKinematicBarPushesARestingCrateInsteadOfPassingIt) {
    Scene scene(7);
    Object* crate = Make(scene, "Crate", {50, 0});
    AddBox(crate, {10, 10});
    AddBody(crate)->SetGravityScale(0);
    Object* bar = Make(scene, "Bar", {0, 0});
    AddBox(bar, {4, 400});
    // The bar is still a static collider in this step. It gets its kinematic body only afterwards,
    // so a collider already in the world has to move over to that body.
    Steps(scene, 1);
    AddBody(bar, BodyType::Kinematic)->SetVelocity({3000, 0});  // 60 units a step
    Steps(scene, 3);
    // Three steps take the bar to about x = 180, far beyond the crate's start at 50, so the crate
    // can be ahead only if it was pushed.
    EXPECT_GT(crate->Position().x, bar->Position().x);
}

// A limb 10 wide falls 6 units a step, more than half its own half-width: enough to cross a thin
// bar between two steps, not to sink past the middle of a thick floor.
TEST(PhysicsWorld, ContinuousCollisionRunsOnlyNearWhatCouldBePassedThrough) {
    struct Case {
        const char* floor;
        float thickness;
        bool trigger;
        int floorLayer;
        bool continuous, lands;
    };
    const Case cases[] = {{"thick floor", 40, false, 0, false, true},
                          {"thin bar", 4, false, 0, true, true},
                          {"thin trigger", 4, true, 0, false, false},
                          {"thin bar on an ignored layer", 4, false, 3, false, false}};
    // The floor's top is at y = 0 in each case and the limb's lower end starts at 130 - 30 = 100.
    // At 6 units a step it arrives after about 17 steps, and with nothing to stop it 40 steps take
    // it to -140, below even the thick floor.
    for (const Case& c : cases) {
        Scene scene(7);
        Configure(scene);
        Object* floor = Make(scene, "Floor", {0, -c.thickness / 2});
        floor->SetLayer(c.floorLayer);
        AddBox(floor, {400, c.thickness}, c.trigger);
        Object* limb = Make(scene, "Limb", {0, 130});
        // Layer 2 ignores layer 3, so in the last case the thin bar cannot stop the limb and gives
        // no cause for continuous collision.
        limb->SetLayer(2);
        AddBox(limb, {10, 60});
        RigidBody2D* body = AddBody(limb);
        body->SetGravityScale(0);
        body->SetVelocity({0, -300});
        bool continuous = false;
        for (int i = 0; i < 40; ++i) {
            Steps(scene, 1);
            // The switch belongs to the whole Box2D world and can change from step to step. It is
            // read after each one, and a single step with it on is enough to count.
            continuous = continuous || scene.Get<PhysicsWorld>().Box2D().GetContinuousPhysics();
        }
        EXPECT_EQ(continuous, c.continuous) << c.floor;
        float bottom = limb->Position().y - 30;
        if (c.lands)
            EXPECT_NEAR(bottom, 0, 2) << c.floor;  // on it, within the shapes' skins
        else
            EXPECT_LT(bottom, -c.thickness) << c.floor;
    }
}
