/*
 * Throws spears at heads, torsos, corpses, helmets, shields and apples and looks at what each hit
 * does. A test places bodies in a SpearField, throws at a chosen height and runs a few tenths of a
 * second, enough to cover several hundred units at 2000 per second. It then reads the hit points,
 * the damage numbers on screen, the recorded deaths and the totals in DataManager. IsAttack is
 * true once a spear has been stopped by what it hit and stays false while it flies on, as it does
 * after cutting off a head or taking an apple.
 */
#include <gtest/gtest.h>

#include "ProjectileField.h"
#include "enemies/BodyFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Ref.h"
#include "game/battle/EnemyManager.h"
#include "game/battle/GameControl.h"
#include "game/battle/WeaponManager.h"
#include "game/battle/WeaponSpear.h"
#include "game/core/DataManager.h"
#include "game/enemies/RoleBase.h"
#include "game/equipment/Shield.h"

namespace {

// Spears fly level here (no gravity), so that a throw lands where it is aimed.
class SpearField : public ProjectileField {
public:
    // A spear from (x, y) along angle degrees, at 2000 units per second.
    WeaponSpear* Throw(float x, float y, float angle, bool isPlayer, RoleBase* owner, int weaponId = 1) {
        // An enemy's throw passes a weapon id as well, but its damage stays 51; the id matters for
        // the player's spears.
        eng::Object* obj = WeaponManager::Instance().CreateSpear(LaunchPoint(x, y, angle), 100000, isPlayer, owner, weaponId);
        auto* spear = obj->GetComponent<WeaponSpear>();
        // Set before the first frame, because the spear takes its default gravity over in the
        // first physics step. Any later and it would already be falling.
        spear->SetDefaultGS(0);
        return spear;
    }
};

}  // namespace

TEST(WeaponSpear, AKillingHeadShotPaysTheStreakAndCountsAHeadShot) {
    SpearField field;
    RoleBase* enemy = field.Body(0);
    const int gold = DataManager::Instance().Gold();
    WeaponSpear* spear = field.Throw(-200, kHeadY, 0, true, nullptr);
    field.game.RunSeconds(0.3);

    EXPECT_EQ(enemy->Hp(), 0);  // weapon 1 deals 25, times 4 on the head
    EXPECT_TRUE(enemy->IsDead);
    EXPECT_EQ(field.Numbers(), std::vector<std::string>{"-100"});
    EXPECT_EQ(DataManager::Instance().Gold(), gold + 5);
    EXPECT_EQ(DataManager::Instance().EnemyCountHeatshot(), 1);
    EXPECT_EQ(DataManager::Instance().EnemyCountDefeat(), 1);  // a head-shot kill counts in both
    ASSERT_EQ(field.deaths.size(), 1u);
    EXPECT_TRUE(field.deaths[0].isPlayer);
    EXPECT_TRUE(EnemyManager::Instance().RoleList().empty());
    // Fast enough to cut the head off: the spear carries it on.
    ASSERT_TRUE(spear->GetObject()->FindChild("Head"));
    EXPECT_FALSE(spear->IsAttack());
    // The enemy stands at 0, so a spear beyond 100 has gone through and was not stopped by the
    // body.
    EXPECT_GT(spear->GetObject()->Position().x, 100);
}

TEST(WeaponSpear, ACutOffHeadIsCarriedOnIntoASecondEnemy) {
    SpearField field;
    RoleBase* first = field.Body(0);
    RoleBase* second = field.Body(250);
    WeaponSpear* spear = field.Throw(-200, kHeadY, 0, true, nullptr);
    // The first head is reached after about 0.1 s. The 250 units to the second take about 0.17 s
    // at the reduced 1500, so 0.4 s covers both.
    field.game.RunSeconds(0.4);
    EXPECT_TRUE(first->IsDead);
    EXPECT_TRUE(second->IsDead);
    EXPECT_EQ(field.deaths.size(), 2u);
    EXPECT_EQ(DataManager::Instance().EnemyCountHeatshot(), 2);
    // Still fast enough after the first (three quarters of 2000): both heads ride on.
    int heads = 0;
    for (auto& child : spear->GetObject()->Children()) heads += child->Name() == "Head";
    EXPECT_EQ(heads, 2);
    EXPECT_FALSE(spear->IsAttack());
}

TEST(WeaponSpear, ABodyPartTakesTheWeaponDamageTimesItsRatio) {
    // An enemy's spear deals 51: 204 on a head, 102 on a torso, 51 elsewhere (truncated).
    struct Case {
        float y;
        const char* number;
        int hpLeft;
    };
    // Both hits exceed the 100 hit points of a body. What is left stops at 0 and does not go down
    // to -104 or -2, while the number on screen still gives the full damage.
    const Case cases[] = {{kHeadY, "-204", 0}, {0, "-102", 0}};
    for (const auto& c : cases) {
        // A fresh field for each case, since the player's death ends the round and would spoil the
        // next throw.
        SpearField field;
        RoleBase* target = field.Body(0, R"("IsPlayer": true)");
        WeaponSpear* spear = field.Throw(250, c.y, 180, false, nullptr);
        field.game.RunSeconds(0.3);
        EXPECT_EQ(field.Numbers(), std::vector<std::string>{c.number}) << c.y;
        EXPECT_EQ(target->Hp(), c.hpLeft) << c.y;
        EXPECT_TRUE(spear->IsAttack()) << c.y;
        EXPECT_FALSE(GameControl::Instance->IsStart) << "the player's death ends the round";
    }
}

TEST(WeaponSpear, AHitOnARagdollShowsItsNumberButPaysAndCountsNothing) {
    SpearField field;
    RoleBase* enemy = field.Body(0);
    // This takes all 100 hit points before the spear is thrown, so the throw meets a body that is
    // already dead.
    enemy->Hit(100, false, false, false, false);
    enemy->SetStatus(true);
    // Read after that first blow, so the comparison below covers the spear alone.
    const int gold = DataManager::Instance().Gold();
    field.Throw(-150, kHeadY, 0, true, nullptr);
    field.game.RunSeconds(0.2);
    ASSERT_EQ(field.Numbers().size(), 1u);
    const auto numbers = field.world.Scene().FindByName("AddScore");
    EXPECT_EQ(numbers->GetComponent<eng::TextMesh>()->Tint(), eng::Color::White()) << "no head-shot mark on a corpse";
    EXPECT_EQ(DataManager::Instance().Gold(), gold);
    EXPECT_EQ(DataManager::Instance().EnemyCountHeatshot(), 0);
    EXPECT_EQ(DataManager::Instance().EnemyCountDefeat(), 0);
    EXPECT_TRUE(field.deaths.empty());
}

TEST(WeaponSpear, ADeflectedEnemySpearCanKillItsThrowerAndThatKillIsThePlayers) {
    SpearField field;
    RoleBase* thrower = field.Body(300);
    field.PlayerWeapon(0, kHeadY);  // in the enemy spear's path
    // Thrown left from 150, it meets the player's weapon at 0 and is sent back towards its thrower
    // at 300.
    WeaponSpear* spear = field.Throw(150, kHeadY, 180, false, thrower);
    field.game.RunSeconds(0.4);

    // The deflection clears the owner, which lets the spear hit the one who threw it and credits
    // the kill to the player. The damage remains the enemy's: 51 times 4 is 204.
    EXPECT_EQ(spear->Role(), nullptr);
    EXPECT_TRUE(thrower->IsDead);
    EXPECT_EQ(field.Numbers(), std::vector<std::string>{"-204"});
    ASSERT_EQ(field.deaths.size(), 1u);
    EXPECT_EQ(field.deaths[0].role, thrower);
    EXPECT_TRUE(field.deaths[0].isPlayer);
    EXPECT_NE(thrower->GetObject()->FindChild("Puzzle"), nullptr);
}

TEST(WeaponSpear, AHelmetHitNeverDamagesAndTheSpearDrops) {
    SpearField field;
    RoleBase* enemy = field.Body(0);
    // Part 0 is the head and part 1 the torso, so the helmet moves with the head.
    eng::Object* helmet = field.world.Scene().CreateObject("Helmet", enemy->Part(0)->GetObject());
    helmet->SetTag("Helmet");
    helmet->SetLocalPosition({0, 0, 0});
    // Kinematic, so the helmet stays in place on the head and does not fall or get pushed away
    // before the spear arrives.
    helmet->AddComponent<eng::RigidBody2D>()->SetBodyType(eng::BodyType::Kinematic);
    auto* shell = helmet->AddComponent<eng::Collider2D>();
    shell->SetShape(eng::ColliderShape::Circle);
    shell->SetRadius(40);  // met in the same physics step as the head inside it
    WeaponSpear* spear = field.Throw(-200, kHeadY, 0, true, nullptr);
    field.game.RunSeconds(0.3);
    EXPECT_EQ(enemy->Hp(), 100);
    EXPECT_TRUE(field.Numbers().empty());
    EXPECT_TRUE(spear->IsAttack());
    // The spear is spent although it did no harm, and with its collider off it cannot hit anything
    // on its way down.
    EXPECT_FALSE(spear->GetComponent<eng::Collider2D>()->Enabled());
    EXPECT_LT(spear->GetObject()->Position().x, 0);
}

TEST(WeaponSpear, OnceTheEnemiesAreBeatenEnemySpearsPassThePlayer) {
    SpearField field;
    RoleBase* player = field.Body(0, R"("IsPlayer": true)");
    GameControl::Instance->IsSuccess = true;
    WeaponSpear* spear = field.Throw(250, kHeadY, 180, false, nullptr);
    field.game.RunSeconds(0.3);
    EXPECT_EQ(player->Hp(), 100);
    EXPECT_FALSE(spear->IsAttack());
    // At full speed it covers 600 units in 0.3 s, from 250 to about -350. Being past -200 shows
    // that the body at 0 did not hold it up.
    EXPECT_LT(spear->GetObject()->Position().x, -200);
}

TEST(WeaponSpear, AnAppleHealsTheThrowerAndTheSpearFliesOn) {
    SpearField field;
    // The thrower stands behind the spear's starting point at -150, so the spear cannot touch him.
    RoleBase* thrower = field.Body(-400, R"("IsPlayer": true)");
    // Leaves 40 of 100, so the apple has to give back at least 60 to pass the check below.
    thrower->Hit(60, false, false, false, false);
    eng::Ref<eng::Object> apple = field.world.Scene().CreateObject("Apple");
    apple->SetTag("Apple");
    apple->SetPosition({0, kHeadY, 0});
    apple->AddComponent<eng::Collider2D>()->SetSize({40, 40});
    // The owner is passed because the healing goes to the spear's thrower; the apple itself has no
    // link to him.
    WeaponSpear* spear = field.Throw(-150, kHeadY, 0, true, thrower);
    field.game.RunSeconds(0.3);
    EXPECT_EQ(thrower->Hp(), 100);
    EXPECT_FALSE(apple);
    EXPECT_FALSE(spear->IsAttack());
    EXPECT_GT(spear->GetObject()->Position().x, 300);
}

TEST(WeaponSpear, AShieldHoldsTheSpearFliesOffAndTheHolderFlinches) {
    SpearField field;
    RoleBase* enemy = field.Body(0);
    eng::Object* shield = field.world.Scene().CreateObject("Shield", enemy->Part(1)->GetObject());
    shield->SetTag("Shield");
    // The torso is at the origin, so kHeadY puts the shield at head height, and x = -60 puts it in
    // front of the head on the side the spear comes from.
    shield->SetLocalPosition({-60, kHeadY, 0});
    shield->AddComponent<eng::RigidBody2D>()->SetBodyType(eng::BodyType::Kinematic);
    shield->AddComponent<eng::Collider2D>()->SetSize({20, 120});
    // With a count of 1 the first spear is enough to knock the shield off.
    shield->AddComponent<Shield>()->SetHitCount(1, false);
    WeaponSpear* spear = field.Throw(-300, kHeadY, 0, true, nullptr);
    field.game.RunSeconds(0.3);
    EXPECT_EQ(enemy->Hp(), 100);
    EXPECT_TRUE(spear->IsAttack());
    // The spear becomes a child of the shield, which itself moves under the dynamic ShieldFly
    // body, so the two fly off together.
    EXPECT_EQ(spear->GetObject()->Parent(), shield);
    ASSERT_NE(shield->Parent(), nullptr);
    EXPECT_EQ(shield->Parent()->Name(), "ShieldFly") << "knocked off its holder";
    EXPECT_TRUE(shield->Parent()->GetComponent<eng::RigidBody2D>()->IsDynamic());
    // The holder's control is told of the hit even though no hit points were lost; that is what
    // makes him flinch.
    EXPECT_EQ(enemy->GetComponent<body_test::ProbeControl>()->Hits, 1);
}

TEST(WeaponSpear, AKillingBlowKnocksThePartBackButNoFasterThanTheSpear) {
    SpearField field;
    RoleBase* enemy = field.Body(0);
    // Leaves 10 hit points, so the torso hit of 25 times 2 is sure to kill.
    enemy->Hit(90, false, false, false, false);
    field.Throw(-200, 0, 0, true, nullptr);  // into the torso
    eng::RigidBody2D* torso = enemy->Part(1);
    // The highest speed over 20 frames is kept, since the peak may last a single frame and be gone
    // by the end.
    float fastest = 0;
    for (int i = 0; i < 20; ++i) {
        field.game.Frame();
        fastest = std::max(fastest, torso->Velocity().Length());
    }
    ASSERT_TRUE(enemy->IsDead);
    // The throw goes towards positive x, so a positive speed means the torso moves the way the
    // spear was flying.
    EXPECT_GT(torso->Velocity().x, 100) << "knocked away from the thrower";
    EXPECT_LE(fastest, 2000);
}
