#include "game/enemies/FireballControl.h"

#include <cmath>

#include <gtest/gtest.h>

#include "battle/DuelRun.h"
#include "battle/ProjectileField.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/scene/Ref.h"
#include "game/battle/WeaponManager.h"

// A real ball cast level with the solved force falls from the staff's height onto the target.
TEST(FireballControl, ALevelCastDropsOntoTheTarget) {
    struct Case {
        float dx, dy;
    };
    const Case cases[] = {{600, 150}, {1100, 40}, {900, 500}};
    for (const Case& c : cases) {
        ProjectileField field;
        WeaponManager& weapons = WeaponManager::Instance();
        const float g = std::abs(field.world.Scene().Get<eng::PhysicsWorld>().Gravity().y * weapons.FireballGravityScale);
        const float force = FireballControl::CastForce(g, c.dx, c.dy, 0);
        // The ball leaves along its right axis: turned by 180 it flies left.
        // High on the right, clear of the player's place.
        const eng::Vec3 from{900, 600, 0};
        eng::Object* at = field.LaunchPoint(from.x, from.y, 180);
        eng::Ref<eng::Object> ball = weapons.CreateFireball(at, force, false, nullptr);
        float yAtTarget = 1e9f;
        for (int frame = 0; frame < 400; ++frame) {
            field.game.Frame();
            if (!ball) break;
            if (ball->Position().x <= from.x - c.dx) {
                yAtTarget = ball->Position().y;
                break;
            }
        }
        EXPECT_NEAR(yAtTarget, from.y - c.dy, 8) << "dx " << c.dx << ", dy " << c.dy;
    }
}

// Each mage alone on the practice ground: its casts reach the player.
TEST(FireballControl, EveryMageReachesThePlayer) {
    for (const char* kind : {"Fireball", "Iceball", "FireballFlicker", "HeadMage"}) {
        const DuelRun run = RunDuel(std::string("--fight --enemies ") + kind, 12);
        ASSERT_EQ(run.code, 0) << kind;
        EXPECT_LT(run.dump["player"]["hp"].get<int>(), 300) << kind << ": " << run.dump.dump();
    }
}
