/*
 * Drives a whole player body in a scene by simulated touches and checks what reaches the
 * character: arm angle, remembered force, cast animation and preview. The fixture builds the body
 * from JSON, and its helpers turn world places into pixels, feed one input event and run one frame
 * of 1/60 s. A throw needs a press, moves out of the dead zone and a release, in that order, and
 * the cool-down must run out before the next one. Tests with several throws on one body therefore
 * wait between them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Clock.h"
#include "game/battle/LineControl.h"
#include "game/battle/PlayerControl.h"
#include "game/battle/PlayerMgr.h"
#include "game/battle/WeaponManager.h"
#include "game/core/DataManager.h"
#include "game/enemies/CasterRole.h"
#include "tests/game/GameTestSupport.h"
#include "tests/game/enemies/BodyFixture.h"

namespace {

// The house body with the player's behaviour, and the dotted preview as the held weapon's
// second child.
std::string PlayerJson() {
    nlohmann::json j = nlohmann::json::parse(body_test::BodyJson());
    // The probe behaviour of the shared body is swapped in place, so the rest of that body stays
    // as the other body tests know it.
    for (auto& c : j["components"])
        if (c["type"] == "ProbeControl") c = {{"type", "PlayerControl"}, {"CasterRole", ""}};
    nlohmann::json dots = nlohmann::json::array();
    for (int k = 0; k < 6; ++k) dots.push_back({{"name", "Dot" + std::to_string(k)}, {"components", {{{"type", "SpriteRenderer"}}}}});
    // This is a reference into j, so the pushes below change the body itself. The weapon must hold
    // exactly one child beforehand, since Preview() looks for the dots at index 1.
    nlohmann::json& weapon = j["children"][0]["children"][0]["children"][0]["children"][0];
    weapon["components"].push_back({{"type", "LineRenderer"}});
    weapon["children"].push_back({{"name", "Dots"},
                                  {"components", {{{"type", "LineControl"},
                                                   {"PointTransArray", {"Dots/Dot0", "Dots/Dot1", "Dots/Dot2", "Dots/Dot3", "Dots/Dot4", "Dots/Dot5"}}}}},
                                  {"children", dots}});
    return j.dump();
}

// Owns a fresh world for each test. The player and role pointers belong to the body in that world
// and are set in SetUp.
class PlayerControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Object* root = body_test::MakeBody(world.Scene(), PlayerJson());
        player = root->GetComponent<PlayerControl>();
        role = root->GetComponent<CasterRole>();
        ASSERT_NE(player, nullptr);
        ASSERT_EQ(player->CasterRole.Get(), role);
        // Must agree with the size used in Pixels(), or the touches would land at other world
        // places than the tests name.
        input().SetScreenSize({1920, 1080});
    }
    eng::Input& input() { return world.Scene().Get<eng::Input>(); }
    eng::Vec2 Pixels(eng::Vec2 w) { return world.Scene().Get<eng::SceneRenderer>().WorldView({1920, 1080}).ToPixels(w); }
    void Frame() { world.Scene().Frame(1.0f / 60); }
    // The event goes in after BeginFrame and before the scene's frame, so the behaviours meet it
    // in that very frame. Move and Release keep the same order.
    void Press(eng::Vec2 w) {
        input().BeginFrame();
        input().Press(Pixels(w));
        Frame();
    }
    void Move(eng::Vec2 w) {
        input().BeginFrame();
        input().Move(Pixels(w));
        Frame();
    }
    void Release(eng::Vec2 w) {
        input().BeginFrame();
        input().Release(Pixels(w));
        Frame();
    }
    void Wait(float seconds) {
        // Whole frames only: half a second is 30 of them, and a remainder is cut off.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            input().BeginFrame();
            Frame();
        }
    }
    // A drag from the press point by `length` at `degrees`, over a few frames.
    void Drag(eng::Vec2 from, float degrees, float length) {
        const float r = degrees * 3.1415927f / 180;
        const eng::Vec2 to{from.x + length * std::cos(r), from.y + length * std::sin(r)};
        Press(from);
        // Four moves at a quarter, half, three quarters and the full way; with press and release a
        // drag takes six frames.
        for (int i = 1; i <= 4; ++i) Move(from + (to - from) * (i / 4.0f));
        Release(to);
    }
    float UpperAngle() { return role->UpperTrans->LocalEulerAngles().z; }
    LineControl* Preview() { return role->WeaponTrans->Child(1)->GetComponent<LineControl>(); }

    GameWorld world;
    PlayerControl* player = nullptr;
    CasterRole* role = nullptr;
};

}  // namespace

TEST_F(PlayerControlTest, KeepsThreeHundredHitPointsAndHidesThePreview) {
    EXPECT_EQ(role->Hp(), 300);
    EXPECT_EQ(role->MaxHp(), 300);
    EXPECT_FALSE(Preview()->GetObject()->ActiveSelf());
}

TEST_F(PlayerControlTest, ADragOf175AtFortyFiveDegreesThrows) {
    const struct {
        int weapon;
        float angle, force, minAngle;
    } cases[] = {{1, 45 - 28.8f, 100000, -40}, {3, 45 - 72.8f, 65000, -78}};
    for (const auto& c : cases) {
        player->SetWeapon(c.weapon);
        EXPECT_EQ(role->WeaponId, c.weapon);
        EXPECT_FLOAT_EQ(role->MinEulerAngle, c.minAngle);
        EXPECT_TRUE(role->IsPlayer);
        Drag({-300, 0}, 45, 175);
        EXPECT_NEAR(UpperAngle(), c.angle, 0.05) << "weapon " << c.weapon;
        // The upper body turns to 45 - 28.8 = 16.2 degrees for weapon 1 and 45 - 72.8 = -27.8 for
        // weapon 3, yet the launch reference points at 45 for both.
        EXPECT_NEAR(role->LaunchReference()->EulerAngles().z, 45, 0.05) << "the throw leaves along the drag";
        EXPECT_NEAR(role->RememberedForce(), c.force, 1) << "weapon " << c.weapon;
        EXPECT_TRUE(player->IsPlayCastAnim());
        EXPECT_FALSE(Preview()->GetObject()->ActiveSelf()) << "the preview goes with the throw";
        // Lets the cool-down pass, or the next weapon's drag would be refused.
        Wait(0.5f);
    }
}

TEST_F(PlayerControlTest, AimingShowsTheDotsAlongThePath) {
    Press({0, 0});
    Move({100, 100});
    // The finger is about 212 units out here; (10, 10) below is about 14 from the press point and
    // so inside the dead zone.
    Move({150, 150});
    ASSERT_TRUE(Preview()->GetObject()->ActiveSelf());
    // Back inside the dead zone: no aim, no dots, and a release there throws nothing.
    Move({10, 10});
    EXPECT_FALSE(Preview()->GetObject()->ActiveSelf());
    Release({10, 10});
    EXPECT_FALSE(player->IsPlayCastAnim());
    EXPECT_EQ(role->RememberedForce(), 0);
}

TEST_F(PlayerControlTest, SlowedThrowsHalfAndWaitsLonger) {
    player->SetWeapon(5);
    player->BuffChange(true);
    // The slowed reach ends 150 past the dead zone of 50, so the drag of 300 gives 40000 + 200 *
    // 150 = 70000, halved to 35000 at the throw.
    Drag({-300, 0}, 0, 300);
    EXPECT_NEAR(role->RememberedForce(), 35000, 1);

    Wait(0.5f);  // still in the slowed cool-down
    Drag({-300, 0}, 0, 200);
    EXPECT_NEAR(role->RememberedForce(), 35000, 1);
    Wait(0.4f);
    Drag({-300, 0}, 0, 100);
    // The drag of 100 is 50 past the dead zone: 50000, halved to 25000. The changed value shows
    // that this throw went out.
    EXPECT_NEAR(role->RememberedForce(), (40000 + 200 * 50) / 2.0f, 1);
}

TEST_F(PlayerControlTest, TheCoolDownBlocksASecondThrow) {
    Drag({-300, 0}, 0, 175);
    EXPECT_NEAR(role->RememberedForce(), 100000, 1);
    Wait(0.2f);
    // A throw from this drag would store 77000, so the unchanged 100000 below shows that it was
    // refused.
    Drag({-300, 0}, 0, 60);
    EXPECT_NEAR(role->RememberedForce(), 100000, 1);
    Wait(0.3f);
    Drag({-300, 0}, 0, 60);
    EXPECT_NEAR(role->RememberedForce(), 70000 + 200 * 35, 1);
}

TEST_F(PlayerControlTest, ATapOnAMarkedTargetThrowsLowAtTheLeastForce) {
    eng::Object* target = world.Scene().CreateObject("Target");
    target->SetTag("PlayerClickAttack");
    target->SetPosition({400, -100, 0});
    auto* box = target->AddComponent<eng::Collider2D>();
    box->SetShape(eng::ColliderShape::Box);
    box->SetSize({60, 60});
    box->SetIsTrigger(true);

    // The box spans x from 370 to 430, so the tap at 410 hits it. Press and release share one
    // place, leaving no drag to aim by: the throw takes the least force and the lowest angle of
    // weapon 1.
    Press({410, -100});
    Release({410, -100});
    EXPECT_NEAR(role->RememberedForce(), 70000, 1);
    EXPECT_NEAR(UpperAngle(), -40, 0.05);

    // A tap beside it throws nothing.
    Wait(0.5f);
    Press({600, 200});
    Release({600, 200});
    EXPECT_FALSE(player->IsPlayCastAnim());
}

TEST_F(PlayerControlTest, ADeadCharacterIgnoresTheFinger) {
    // Has to come before the drag: the status is what makes the character ignore the touches.
    role->SetStatus(true);
    Drag({-300, 0}, 45, 175);
    EXPECT_EQ(role->RememberedForce(), 0);
    EXPECT_FALSE(player->IsPlayCastAnim());
}

TEST_F(PlayerControlTest, HeadShotsArmTheBonusOfWeaponsThirteenAndFourteen) {
    const struct {
        int weapon;
        bool effect13, special;
    } cases[] = {{13, true, false}, {14, false, true}, {1, false, false}};
    for (const auto& c : cases) {
        player->SetWeapon(c.weapon);
        player->MakeHeadShot();
        EXPECT_EQ(player->IsTriggerEffect13, c.effect13) << "weapon " << c.weapon;
        EXPECT_EQ(player->IsTriggerSpecialEffect, c.special) << "weapon " << c.weapon;
        // One attack uses up the bonus. The cases share one player, so a flag left set would spoil
        // the next one.
        player->DoOnceAttack();
        EXPECT_FALSE(player->IsTriggerEffect13);
        EXPECT_FALSE(player->IsTriggerSpecialEffect);
    }
}

TEST_F(PlayerControlTest, WeaponThirteensBonusAimsAStraightLineAtFullForce) {
    player->SetWeapon(13);
    player->MakeHeadShot();
    Press({0, 0});
    // Weapon 1 needs a drag of 175 for full force; with the bonus armed, 60 is enough here.
    Move({60, 0});
    Move({60, 0});
    auto* line = role->WeaponTrans->GetComponent<eng::LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_TRUE(line->Enabled());
    // Sixty points are every second one of 120 steps, which leaves 59 gaps of 40 units, 2360 from
    // end to end.
    ASSERT_EQ(line->PositionCount(), 60);
    const eng::Vec3 a = line->GetPosition(0), b = line->GetPosition(59);
    // Full force: 20 units a step, two steps between kept points, no drop.
    EXPECT_NEAR((b - a).Length(), 59 * 40, 1);
    EXPECT_FALSE(Preview()->GetObject()->ActiveSelf());
}

TEST_F(PlayerControlTest, EquippingGivesTheCharacterItsWeaponAtOnce) {
    // The body was built by hand, so it must be made the current player before DataManager's
    // changes can reach it.
    PlayerMgr::Instance().PlayerContrl = player;
    DataManager::Instance().ChangeWeapon(3);
    EXPECT_EQ(player->WeaponId(), 3);
    EXPECT_EQ(role->WeaponId, 3);
    EXPECT_FLOAT_EQ(role->MaxEulerAngle, 10);
    DataManager::Instance().ChangeHelmet(4);
    EXPECT_TRUE(player->IsGoldHelmet());
}

TEST_F(PlayerControlTest, ThePreviewFallsWithTheSpearsGravity) {
    world.Scene().Get<eng::PhysicsWorld>().SetGravity({0, -981});
    // Measures how far the last preview point lies above the first, or 0 without points. The list
    // is copied while the aim is still held, before the finger goes back and the preview is
    // dropped.
    auto lastDotY = [&](float gravityScale) {
        WeaponManager::Instance().SpearGravityScale = gravityScale;
        Press({0, 0});
        Move({150, 0});
        Move({150, 0});
        const std::vector<eng::Vec3> points = Preview()->Points();
        Move({0, 0});  // back inside the dead zone: nothing thrown
        Release({0, 0});
        return points.empty() ? 0.0f : points.back().y - points.front().y;
    };
    // Both previews come from the same level drag, so gravity scale is the one thing that differs
    // between them.
    const float level = lastDotY(0), falling = lastDotY(3);
    EXPECT_LT(falling, level - 5) << "level " << level << ", falling " << falling;
}

TEST_F(PlayerControlTest, APressOnTheInterfaceNeverAims) {
    input().BeginFrame();
    // Written out instead of calling Press(), because the interface flag must be set between the
    // event and the frame. The moves below go 180 units, far enough for a throw otherwise.
    input().Press(Pixels({-300, 0}));
    input().SetPointerOverUI(true);  // the press landed on a button
    Frame();
    for (int i = 1; i <= 4; ++i) Move({-300 + 45.0f * i, 0});
    Release({-120, 0});
    EXPECT_FALSE(Preview()->GetObject()->ActiveSelf());
    EXPECT_FALSE(player->IsPlayCastAnim());
    EXPECT_EQ(role->RememberedForce(), 0);
}
