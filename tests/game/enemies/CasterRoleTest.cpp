/*
 * Checks how a throwing body limits its aim and how its weapon leaves the hand. The earlier tests
 * build a body from fixture JSON in a bare scene, while the last two start the real game, because
 * they count what lands in the WeaponManager's list. A player's throw takes two steps:
 * Attack(true, force) stores a launch reference and the force, and DelayAttack later creates the
 * spear from them. An enemy's Attack(false, force) creates its weapon within the call.
 */
#include "game/enemies/CasterRole.h"

#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "GameTestSupport.h"
#include "game/battle/EnemyFactory.h"
#include "game/battle/WeaponManager.h"
#include "game/core/ArchiveManager.h"

using namespace body_test;

namespace {

CasterRole* MakeCaster(eng::Scene& scene, const std::string& kind) {
    std::string json = BodyJson();
    // 21 is the length of the quoted text being replaced, so both must change together. The
    // fixture must contain that text exactly: otherwise find gives npos and replace throws.
    json.replace(json.find(R"("EnemyType": "Caster")"), 21, R"("EnemyType": ")" + kind + "\"");
    return MakeBody(scene, json)->GetComponent<CasterRole>();
}

// The tests rely on this angle reading as signed: a body turned down reads -40, not 320.
float UpperAngle(CasterRole* role) { return role->UpperTrans->LocalEulerAngles().z; }

}  // namespace

TEST(CasterRole, TheUpperBodyTurnsWithinTheKindsLimits) {
    struct Case {
        const char* kind;
        float asked, held;
    };
    // Each row gives the angle asked for and the one that sticks. A Caster asked for 60 stops at
    // 48 and asked for -60 stops at -40, while 20 lies inside its range and passes unchanged.
    const Case cases[] = {{"Caster", 60, 48}, {"Caster", -60, -40}, {"Caster", 20, 20}, {"Paraboy", 70, 48},
                          {"Axeman", 70, 70}, {"Axeman", 90, 78},   {"Grenader", -30, -10}};
    for (const Case& c : cases) {
        eng::Scene scene(7);
        CasterRole* role = MakeCaster(scene, c.kind);
        role->SetUpperBodyAngle(c.asked);
        EXPECT_FLOAT_EQ(UpperAngle(role), c.held) << c.kind << " asked " << c.asked;
    }
}

TEST(CasterRole, ThePlayersWeaponTagSetsTheLimits) {
    eng::Scene scene(7);
    CasterRole* role = MakeCaster(scene, "Caster");
    role->SetMinMaxEulerAngle(2);
    EXPECT_TRUE(role->IsPlayer);
    role->SetUpperBodyAngle(-90);
    EXPECT_FLOAT_EQ(UpperAngle(role), -78);
    role->SetUpperBodyAngle(30);
    EXPECT_FLOAT_EQ(UpperAngle(role), 10);
    // A new tag replaces the earlier limits rather than narrowing them: the same role that stopped
    // at 10 now reaches 48.
    role->SetMinMaxEulerAngle(1);
    role->SetUpperBodyAngle(60);
    EXPECT_FLOAT_EQ(UpperAngle(role), 48);
}

TEST(CasterRole, ThePlayersAttackOnlyMarksWhereTheThrowLeavesFrom) {
    eng::Scene scene(7);
    CasterRole* role = MakeCaster(scene, "Caster");
    role->SetMinMaxEulerAngle(1);
    role->SetUpperBodyAngle(30);
    Frames(scene, 1);
    const eng::Vec3 at = role->WeaponTrans->Position();
    role->Attack(true, 1500);
    ASSERT_NE(role->LaunchReference(), nullptr);
    // The reference hangs from the body's root, not from the arm, so turning the upper body later
    // does not carry it along.
    EXPECT_EQ(role->LaunchReference()->Parent(), role->GetObject());
    EXPECT_FLOAT_EQ(role->RememberedForce(), 1500);
    EXPECT_LT(eng::Vec3::Distance(role->LaunchReference()->Position(), at), 0.01f);
    EXPECT_TRUE(role->WeaponTrans->ActiveSelf());

    // Aiming on afterwards leaves the reference where the weapon was at the attack.
    role->SetUpperBodyAngle(-30);
    Frames(scene, 1);
    EXPECT_LT(eng::Vec3::Distance(role->LaunchReference()->Position(), at), 0.01f);
}

TEST(CasterRole, AnEnemyThrowHidesTheWeaponForHalfASecond) {
    eng::Scene scene(7);
    CasterRole* role = MakeCaster(scene, "Caster");
    role->Attack(false, 1500);
    Frames(scene, 5);
    EXPECT_FALSE(role->WeaponTrans->ActiveSelf());
    // At 0.02 s a frame the two checks fall at 0.1 s and 0.6 s, on either side of the half second.
    Frames(scene, 25);
    EXPECT_TRUE(role->WeaponTrans->ActiveSelf());
}

TEST(CasterRole, ThePlayersSpearLeavesAtTheThrowsMomentFromWhereTheWeaponWas) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    eng::Object* player = world.Scene().Instantiate(*ArchiveManager::Instance->GetTemplate("PlayerCaster0"));
    game.Frame();
    auto* role = player->GetComponent<CasterRole>();
    role->SetMinMaxEulerAngle(1);
    role->SetUpperBodyAngle(30);
    game.Frame();
    const eng::Vec3 at = role->WeaponTrans->Position();
    const std::size_t before = WeaponManager::Instance().WeaponList().size();
    role->Attack(true, 1500);
    EXPECT_EQ(WeaponManager::Instance().WeaponList().size(), before);  // nothing leaves yet

    // The aim moves between the attack and the throw, so a spear launched from the weapon's
    // present place would miss the position saved in `at`.
    role->SetUpperBodyAngle(-20);
    game.Frame();
    role->DelayAttack();
    ASSERT_EQ(WeaponManager::Instance().WeaponList().size(), before + 1);
    eng::Object* spear = WeaponManager::Instance().WeaponList().back().Get();
    EXPECT_LT(eng::Vec3::Distance(spear->Position(), at), 1.0f);
    // DelayAttack hides the held weapon, and here it comes back through an explicit ShowWeapon
    // call.
    EXPECT_FALSE(role->WeaponTrans->ActiveSelf());
    role->ShowWeapon();
    EXPECT_TRUE(role->WeaponTrans->ActiveSelf());
}

TEST(CasterRole, AnEnemyThrowsItsKindsSpear) {
    GameWorld world;
    StartedGame game(world);
    ASSERT_TRUE(game.RunUntilLoaded());
    for (EnemyType kind : {EnemyType::Caster, EnemyType::Axeman, EnemyType::Fisherman}) {
        auto* role = EnemyFactory::Instance().CreateEnemy(0, kind)->GetComponent<CasterRole>();
        game.Frame();
        // All kinds share one game, so the count is taken anew for each: spears of the earlier
        // kinds may still be in the list.
        const std::size_t before = WeaponManager::Instance().WeaponList().size();
        role->Attack(false, 1200);
        EXPECT_EQ(WeaponManager::Instance().WeaponList().size(), before + 1) << EnemyTypeName(kind);
    }
}
