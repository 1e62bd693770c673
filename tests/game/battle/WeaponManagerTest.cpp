/*
 * Exercises what WeaponManager creates, tracks and removes in a running game: spears for the
 * different throwers, blood, explosions and the list of spears stuck in a boss. Each test starts
 * its own world and waits for it to load before it touches the manager. Objects are made through
 * the manager and then followed over frames, since pushes, falls and removals show only as the
 * game runs. Objects expected to vanish are held by Ref, which turns false once they are
 * destroyed, where a plain pointer would dangle.
 */
#include <gtest/gtest.h>

#include <functional>

#include "GameTestSupport.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Ref.h"
#include "engine/store/KeyValueStore.h"
#include "game/battle/GameControl.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpear.h"
#include "game/battle/WeaponSpearRotate.h"
#include "game/core/GameDump.h"
#include "game/core/GameManager.h"
#include "game/equipment/EquipmentDataManager.h"
#include "game/equipment/WeaponEffectBase.h"

namespace {

// A thrower's launch point: turned, scaled and away from the origin, as a held weapon is.
eng::Object* LaunchPoint(eng::Scene& scene) {
    eng::Object* t = scene.CreateObject("Launch");
    t->SetPosition({-600, -100, 0});
    t->SetEulerAngles({0, 0, 30});
    t->SetLocalScale({0.35f, 0.35f, 0.35f});
    return t;
}

}  // namespace

TEST(WeaponManager, SpearsAreMadeAtTheLaunchPointWithTheirDamage) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    auto& weapons = WeaponManager::Instance();
    eng::Object* t = LaunchPoint(world.Scene());
    using Make = std::function<eng::Object*(eng::Object*)>;
    struct Case {
        const char* name;
        Make make;
        int damage;
    };
    // A player's spear takes its damage from the equipment data for its weapon id, here 7, so the
    // expected value is looked up there. The enemy spears in the table deal a fixed 51.
    const int playerDamage = EquipmentDataManager::Instance().GetOneWeaponDamage(7, -1);
    const Case cases[] = {
        {"spear", [&](eng::Object* at) { return weapons.CreateSpear(at, 0, true, nullptr, 7); }, playerDamage},
        {"spear", [&](eng::Object* at) { return weapons.CreateSpear(at, 0, false, nullptr, -1); }, 51},
        {"headlessspear", [&](eng::Object* at) { return weapons.CreateHeadlessSpear(at, 0, false, nullptr); }, 51},
        {"paraboyspear", [&](eng::Object* at) { return weapons.CreateParaboySpear(at, 0, false, nullptr); }, 51},
        {"axemanspear", [&](eng::Object* at) { return weapons.CreateAxemanSpear(at, 0, false, nullptr); }, 51},
        {"fishermanspear", [&](eng::Object* at) { return weapons.CreateFishermanSpear(at, 0, false, nullptr); }, 51},
    };
    for (const auto& c : cases) {
        eng::Object* obj = c.make(t);
        ASSERT_NE(obj, nullptr) << c.name;
        EXPECT_EQ(obj->Name(), c.name);
        // The spear copies the launch point's pose but hangs under the shared parent, so it does
        // not move along with the thrower's hand.
        EXPECT_EQ(obj->Parent(), GameControl::Instance->PlayerParentTrans.Get()) << c.name;
        EXPECT_NEAR(obj->Position().x, -600, 1e-3) << c.name;
        EXPECT_NEAR(obj->EulerAngles().z, 30, 1e-3) << c.name;
        // The world scale is compared, because the parent may have a scale of its own and the
        // local value could then differ from the launch point's.
        EXPECT_NEAR(obj->LossyScale().x, 0.35f, 1e-5) << c.name;
        EXPECT_EQ(obj->GetComponent<WeaponSpear>()->Damage(), c.damage) << c.name;
        // A new weapon goes to the back of the list, which keeps them in order of creation.
        EXPECT_EQ(weapons.WeaponList().back().Get(), obj);
    }
    EXPECT_NE(world.Scene().FindByName("axemanspear")->GetComponent<WeaponSpearRotate>(), nullptr);
    // Every player weapon has a spear, its show version and an effect of its own id.
    for (int id = 1; id <= 14; ++id) {
        eng::Object* spear = weapons.CreateSpear(t, 0, true, nullptr, id);
        ASSERT_NE(spear, nullptr) << id;
        // Asserted before the id is read, so a missing effect stops the test with the weapon's id
        // instead of a crash.
        ASSERT_NE(spear->GetComponent<WeaponEffectBase>(), nullptr) << id;
        EXPECT_EQ(spear->GetComponent<WeaponEffectBase>()->Id, id);
        EXPECT_TRUE(spear->CompareTag("Weapon"));
    }
}

TEST(WeaponManager, AForceOfOneHundredThousandSendsASpearOffAtTwoThousandStraightThenFalling) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* t = world.Scene().CreateObject("Launch");
    t->SetPosition({-600, 0, 0});
    eng::Object* spear = WeaponManager::Instance().CreateSpear(t, 100000, false, nullptr, -1);
    auto* body = spear->GetComponent<eng::RigidBody2D>();
    auto* weapon = spear->GetComponent<WeaponSpear>();
    // Gravity stays off until the push has acted. With it on from the start, the first step would
    // already bend the throw downwards.
    EXPECT_EQ(body->GravityScale(), 0);
    EXPECT_FALSE(weapon->TrailObj->ActiveSelf());

    game.Frame();  // one physics step: a straight push
    // The speed is the force divided by 50: 100000 / 50 = 2000.
    EXPECT_NEAR(body->Velocity().x, 2000, 1);
    EXPECT_NEAR(body->Velocity().y, 0, 1e-3);
    // The step that applied the push also gives the body its default gravity, so the fall starts
    // from here.
    EXPECT_EQ(body->GravityScale(), weapon->DefaultGS());
    EXPECT_GT(weapon->DefaultGS(), 0);

    game.RunSeconds(0.2);
    EXPECT_TRUE(weapon->TrailObj->ActiveSelf());
    EXPECT_LT(body->Velocity().y, -100);  // falling now
    // The spear turns to point along its flight. Both sides are unit vectors, so the comparison
    // holds at any speed.
    const eng::Vec2 along = body->Velocity().Normalized();
    EXPECT_NEAR(spear->Right().x, along.x, 0.02f);
    EXPECT_NEAR(spear->Right().y, along.y, 0.02f);
}

TEST(WeaponManager, TheFourthSpearInABossRemovesTheFirst) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    auto& weapons = WeaponManager::Instance();
    eng::Object* t = world.Scene().CreateObject("Launch");
    std::vector<eng::Ref<eng::Object>> spears;
    for (int i = 0; i < 4; ++i) {
        spears.emplace_back(weapons.CreateSpear(t, 0, true, nullptr, 1));
        // The list holds three at most, so adding the fourth pushes out the oldest and destroys
        // it.
        weapons.AddBossHitWeapon(spears.back().Get());
    }
    // A frame passes before the check, because the removal need not take effect within the call
    // itself.
    game.Frame();
    EXPECT_FALSE(spears[0]);
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(spears[i]) << i;
    ASSERT_EQ(weapons.HitBossWeaponList().size(), 3u);
    EXPECT_EQ(weapons.HitBossWeaponList().front().Get(), spears[1].Get());

    weapons.ClearHitBossWeaponList();  // a new boss: forgets, destroys nothing
    game.Frame();
    for (int i = 1; i < 4; ++i) EXPECT_TRUE(spears[i]) << i;

    // Reset goes further than clearing the boss list: the three spears that list had forgotten are
    // destroyed too, and WeaponList is left empty.
    weapons.Reset();
    game.Frame();
    for (auto& spear : spears) EXPECT_FALSE(spear);
    EXPECT_TRUE(weapons.WeaponList().empty());
}

TEST(WeaponManager, BloodIsRedGreenWhereRedIsNotShownAndAbsentWhenSwitchedOff) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    auto& weapons = WeaponManager::Instance();
    eng::Ref<eng::Object> spray = weapons.CreateBlood({10, 20, 0}, {-1, 0, 0});
    ASSERT_TRUE(spray);
    EXPECT_NEAR(spray->Right().x, -1, 1e-4);  // points back along the direction given
    // Only the stronger channel is compared, so the exact shade in the template may change without
    // breaking the test.
    const eng::Color red = spray->GetComponentInChildren<eng::ParticleSystem>()->StartColor;
    EXPECT_GT(red.r, red.g);

    eng::Object* head = world.Scene().CreateObject("Head");
    eng::Object* wound = weapons.CreateBloodHead(head, {0, 0, 0}, 0);
    ASSERT_NE(wound, nullptr);
    EXPECT_EQ(wound->Parent(), head);
    EXPECT_EQ(wound->Name(), "BloodHead");
    eng::Object* neck = weapons.CreateBloodHeadBroken(head);
    ASSERT_NE(neck, nullptr);
    EXPECT_EQ(neck->LocalPosition(), (eng::Vec3{0, 131, 0}));

    // The flag works on the next spray at once, with no new Init in between.
    GameManager::Instance->IsChina = true;
    eng::Object* green = weapons.CreateBlood({0, 0, 0}, {1, 0, 0});
    const eng::Color tint = green->GetComponentInChildren<eng::ParticleSystem>()->StartColor;
    EXPECT_GT(tint.g, tint.r);

    // No frame has run since the first spray was made, so this is its whole age when it is found
    // gone.
    game.RunSeconds(1.25);
    EXPECT_FALSE(spray);
    EXPECT_NE(head->FindChild("BloodHead"), nullptr);  // a wound stays with its head

    world.Store().SetInt("EnemyHitIsShowBlood", 0);
    // Init runs again after the store has changed, since the manager may still hold the earlier
    // setting. With blood off the three makers return null, so their callers must be ready for
    // that.
    weapons.Init(GameControl::Instance->PlayerParentTrans.Get());
    EXPECT_EQ(weapons.CreateBlood({0, 0, 0}, {1, 0, 0}), nullptr);
    EXPECT_EQ(weapons.CreateBloodHead(head, {0, 0, 0}, 0), nullptr);
    EXPECT_EQ(weapons.CreateBloodHeadBroken(head), nullptr);
}

TEST(WeaponManager, BloodDropsComeDownOnTheGroundUnderTheWound) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Scene& scene = world.Scene();
    // A stand's small floor between the wound and the ground: the drops fall past it to the ground.
    eng::Object* stand = scene.CreateObject("Stand");
    // The stand has the Floor tag but is not put on the PlayerFloor layer, so the ray below passes
    // through it. It reaches from -170 to -130, between the wound at -100 and the ground.
    stand->SetTag("Floor");
    stand->SetPosition({0, -150, 0});
    stand->AddComponent<eng::Collider2D>()->SetSize({200, 40});
    const unsigned groundLayer = scene.Get<eng::Layers>().Mask({"PlayerFloor"});
    // Cast straight down at x = 0, the same x as the wound, so it finds the ground directly under
    // the spray.
    const auto ground = scene.Get<eng::PhysicsWorld>().Raycast({0, 0}, {0, -1}, 5000, groundLayer);
    ASSERT_TRUE(ground);

    eng::Object* spray = WeaponManager::Instance().CreateBlood({0, -100, 0}, {1, 1, 0});
    ASSERT_NE(spray, nullptr);
    for (auto* ps : spray->GetComponentsInChildren<eng::ParticleSystem>(true)) {
        EXPECT_TRUE(ps->HasFloor) << ps->GetObject()->Name();
        EXPECT_NEAR(ps->FloorY, ground.Point.y, 1) << ps->GetObject()->Name();
    }
    eng::ParticleSystem* drops = spray->GetComponentInChildren<eng::ParticleSystem>();
    // Counts sightings, not drops: one that has landed is counted again in each later sample. Only
    // a total above zero matters.
    int landed = 0;
    // Forty steps of 0.02 s make 0.8 s. It must not run much longer, as the spray is gone by 1.25
    // s and drops is a plain pointer into it.
    for (int i = 0; i < 40; ++i) {
        game.RunSeconds(0.02);
        for (const eng::Particle& p : drops->Particles()) {
            EXPECT_GE(p.position.y, ground.Point.y - 1e-3);
            landed += p.landed ? 1 : 0;
        }
    }
    EXPECT_GT(landed, 0);
}

TEST(WeaponManager, ExplosionsDoubleWhenAskedAndLastOneAndAHalfSeconds) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    auto& weapons = WeaponManager::Instance();
    eng::Ref<eng::Object> small = weapons.CreateFireballExplosion({5, 5, 0}, false);
    eng::Ref<eng::Object> large = weapons.CreateIceballExplosion({5, 5, 0}, true);
    ASSERT_TRUE(small && large);
    EXPECT_EQ(small->Parent(), nullptr);
    // This compares two different explosions, so it also relies on the fireball and the iceball
    // having the same base scale.
    EXPECT_FLOAT_EQ(large->LocalScale().x, 2 * small->LocalScale().x);
    // 1.45 s and then 0.1 s more put the end of both between 1.45 and 1.55 s.
    game.RunSeconds(1.45);
    EXPECT_TRUE(small && large);
    game.RunSeconds(0.1);
    EXPECT_FALSE(small);
    EXPECT_FALSE(large);
}

TEST(WeaponManager, TheDumpListsTheProjectilesAndWhetherTheyStillFly) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* t = world.Scene().CreateObject("Launch");
    t->SetPosition({-500, 200, 0});
    WeaponManager::Instance().CreateSpear(t, 80000, false, nullptr, -1);
    // One frame lets the push act; before it the spear would still lie at its launch x of -500 and
    // the position check would fail.
    game.Frame();
    const auto projectiles = GameDump::Dump(world.Scene())["projectiles"];
    ASSERT_EQ(projectiles.size(), 1u);
    EXPECT_EQ(projectiles[0]["name"], "spear");
    EXPECT_TRUE(projectiles[0]["flying"].get<bool>());
    EXPECT_GT(projectiles[0]["position"][0].get<float>(), -500);
}
