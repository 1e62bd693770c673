#include "game/enemies/GunnerControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "MeleeField.h"
#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Outputs.h"
#include "game/battle/PlayerControl.h"
#include "game/enemies/CasterRole.h"
#include "game/enemies/RoleBase.h"

namespace {

// The columns' standing height and spacing, as on the practice ground.
constexpr float kColumnY = 60, kColumn0 = -218, kColumnStep = 188;

struct ShotLog {
    bool isHit;
    bool isFired;
    int hpBefore;
};

GunnerControl* Gunner(MeleeField& field, EnemyType type, int column, float y = kColumnY) {
    eng::Object* enemy = field.Enemy(type, kColumn0 + kColumnStep * static_cast<float>(column), y);
    return enemy->GetComponent<GunnerControl>();
}

bool RunUntilSweeping(MeleeField& field, GunnerControl* gunner, double seconds) {
    return field.RunUntil([&] { return gunner->IsBeamShown(); }, seconds);
}

}  // namespace

// A long duel at a high level, where about a third of the shots are meant to hit: a hitting shot
// is always followed by a missing one, the hitting ones hurt and the missing ones pass by.
TEST(GunnerControl, HitsNeverFollowEachOtherAndOnlyTheyHurt) {
    for (EnemyType type : {EnemyType::Gunner, EnemyType::Marksman}) {
        MeleeField field(50);
        RoleBase* player = field.player->CasterRole.Get();
        player->SetHp(100000);
        GunnerControl* gunner = Gunner(field, type, 3);
        std::vector<ShotLog> shots;
        gunner->ShotTaken.Connect(gunner, [&](bool isHit, bool isFired) { shots.push_back({isHit, isFired, player->Hp()}); });
        field.RunSeconds(60);
        ASSERT_GE(shots.size(), 12u) << static_cast<int>(type);
        int hits = 0;
        for (std::size_t i = 0; i + 1 < shots.size(); ++i) {
            ASSERT_TRUE(shots[i].isFired);
            if (shots[i].isHit) ++hits;
            EXPECT_FALSE(shots[i].isHit && shots[i + 1].isHit) << "shots " << i << " and " << i + 1;
            const int loss = shots[i].hpBefore - shots[i + 1].hpBefore;
            if (shots[i].isHit) EXPECT_GT(loss, 0) << "shot " << i << " was meant to hit";
            else EXPECT_EQ(loss, 0) << "shot " << i << " was meant to miss";
        }
        EXPECT_GE(hits, 3) << static_cast<int>(type);
    }
}

// With a marksman standing in front on the same line, the gunner behind holds every shot whose
// beam lands on the marksman's back and fires the ones that pass over it; its hit chance rises
// either way.
TEST(GunnerControl, ABlockedLineOfFireSkipsTheShotButRaisesTheHitRate) {
    MeleeField field;
    field.world.Scene().Find<eng::Outputs>()->pixels = true;  // the beam is read where it is drawn
    eng::Object* front = field.Enemy(EnemyType::Marksman, kColumn0 + kColumnStep * 2, kColumnY);
    front->GetComponent<GunnerControl>()->SetEnabled(false);
    GunnerControl* gunner = Gunner(field, EnemyType::Gunner, 3);
    auto* beam = gunner->AimLine->GetComponent<eng::LineRenderer>();
    struct Shot {
        bool isFired;
        bool isOnFront;
        float rate;
    };
    std::vector<Shot> shots;
    gunner->ShotTaken.Connect(gunner, [&](bool, bool isFired) {
        const bool isOnFront = std::abs(beam->GetPosition(1).x - front->Position().x) < 60;
        shots.push_back({isFired, isOnFront, gunner->HitRate()});
    });
    field.RunSeconds(30);
    ASSERT_GE(shots.size(), 8u);
    int blocked = 0;
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].isFired, !shots[i].isOnFront) << i;
        if (!shots[i].isFired) ++blocked;
        if (i > 0) { EXPECT_FLOAT_EQ(shots[i].rate, std::min(shots[i - 1].rate + 5, 60.0f)) << i; }
    }
    EXPECT_GE(blocked, 3);
}

// The sweep's pace and the shot's force, slowed or not.
TEST(GunnerControl, ASlowedGunnerSweepsAtHalfPaceAndShootsAtHalfForce) {
    struct Case {
        bool slowed;
        float degreesPerSecond;
        float power;
    };
    for (const Case c : {Case{false, 20, 200000}, Case{true, 10, 100000}}) {
        MeleeField field;
        GunnerControl* gunner = Gunner(field, EnemyType::Gunner, 3);
        field.RunSeconds(0.1);
        if (c.slowed) gunner->BuffChange(true);
        ASSERT_TRUE(RunUntilSweeping(field, gunner, 4));
        EXPECT_FLOAT_EQ(gunner->Power(), c.power);
        const float a0 = gunner->BeamAngle();
        field.RunSeconds(0.25);
        const float pace = std::abs(gunner->BeamAngle() - a0) / 0.25f;
        EXPECT_NEAR(pace, c.degreesPerSecond, 1.5) << "slowed " << c.slowed;
    }
}

// The no-hit angles bracket the direct line when the player stands below and to the left; when
// the direct line leaves the downward quarter they are the direct angle itself.
TEST(GunnerControl, NoHitAnglesBracketThePlayerOnlyBelowLevel) {
    {
        MeleeField field;
        GunnerControl* gunner = Gunner(field, EnemyType::Gunner, 3);
        field.game->Frame();
        EXPECT_GT(gunner->HitAngle(), 90);
        EXPECT_LT(gunner->HitMinAngle(), gunner->HitAngle());
        EXPECT_GT(gunner->HitMaxAngle(), gunner->HitAngle());
    }
    {
        MeleeField field;
        GunnerControl* gunner = Gunner(field, EnemyType::Gunner, 3, -1200);  // far below the player
        field.game->Frame();
        EXPECT_LT(gunner->HitAngle(), 90);
        EXPECT_EQ(gunner->HitMinAngle(), gunner->HitAngle());
        EXPECT_EQ(gunner->HitMaxAngle(), gunner->HitAngle());
    }
}

// A hit in the middle of a sweep puts the beam away and starts the wait over; once the player
// has lost, the gunner cheers and shoots no more.
TEST(GunnerControl, AHitStartsTheCycleOverAndADefeatEndsIt) {
    MeleeField field;
    GunnerControl* gunner = Gunner(field, EnemyType::Gunner, 3);
    auto* role = gunner->GetComponent<RoleBase>();
    int shots = 0;
    gunner->ShotTaken.Connect(gunner, [&](bool, bool) { ++shots; });
    ASSERT_TRUE(RunUntilSweeping(field, gunner, 4));
    role->Hit(1, true, true, false, false);
    field.game->Frame();
    EXPECT_FALSE(gunner->IsBeamShown());
    EXPECT_FALSE(field.RunUntil([&] { return gunner->IsBeamShown(); }, 0.9));
    EXPECT_TRUE(field.RunUntil([&] { return gunner->IsBeamShown(); }, 0.5));
    EXPECT_EQ(shots, 0);

    gunner->GameFailAction();
    field.RunSeconds(0.3);
    EXPECT_FALSE(gunner->IsBeamShown());
    EXPECT_TRUE(gunner->GetComponent<eng::Animator>()->IsInState("Success"));
    EXPECT_LT(gunner->BeamAngle(), 70) << "the gun raised in triumph";
    field.RunSeconds(5);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(gunner->IsBeamShown());
}

// A run that draws nothing casts no beam, yet the sweeping gun's bodies are brought up to date
// with it where the cast would have done it: the physics world must see the same moves at the
// same moments in every kind of run.
TEST(GunnerControl, WithoutPixelsTheSweepStillKeepsTheBodiesUpToDate) {
    MeleeField field;
    ASSERT_FALSE(field.world.Scene().Find<eng::Outputs>()->pixels);
    GunnerControl* gunner = Gunner(field, EnemyType::Gunner, 3);
    ASSERT_TRUE(RunUntilSweeping(field, gunner, 4));
    const std::vector<eng::RigidBody2D*> bodies = gunner->GetObject()->GetComponentsInChildren<eng::RigidBody2D>();
    ASSERT_FALSE(bodies.empty());
    float worst = 0;
    for (int frame = 0; frame < 30; ++frame) {
        field.game->Frame();
        ASSERT_TRUE(gunner->IsBeamShown());
        for (eng::RigidBody2D* body : bodies) {
            const eng::Vec2 d = body->Position() - body->GetObject()->Position().XY();
            worst = std::max(worst, std::abs(d.x) + std::abs(d.y));
        }
    }
    EXPECT_LT(worst, 0.01f);
}
