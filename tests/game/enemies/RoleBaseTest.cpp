/*
 * Tests the body shared by the fighters: damage by part, hit points, faces, and the change from a
 * rigid figure to a falling ragdoll. Death takes two calls, Hit to empty the hit points and then
 * SetStatus(true) to release the parts, whereas a fireball does both by itself. The tests build a
 * CasterRole from fixture JSON and step the scene by hand. A probe control on the same object
 * counts the hit and death reactions the role passes on.
 */
#include "game/enemies/RoleBase.h"

#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/battle/WeaponBase.h"
#include "game/enemies/CasterRole.h"

using namespace body_test;

namespace {

// One body in its own scene, with the role and the probe looked up once. `fields` is extra JSON
// for the role's template. The scene is declared first because the constructor body builds into
// it.
struct Body {
    eng::Scene scene{7};
    eng::Object* root;
    CasterRole* role;
    ProbeControl* control;
    explicit Body(const std::string& fields = "") {
        root = MakeBody(scene, BodyJson("CasterRole", fields));
        role = root->GetComponent<CasterRole>();
        control = root->GetComponent<ProbeControl>();
    }
    eng::Object* Find(const char* path) const { return root->Find(path); }
    // Gives the index of the enabled face, to compare with FaceEnum, or -1 when none is shown. Two
    // enabled faces fail the test from in here.
    int ShownFace() const {
        int shown = -1;
        for (int i = 0; i < static_cast<int>(role->FaceSrArray.size()); ++i)
            if (role->FaceSrArray[i]->Enabled()) {
                EXPECT_EQ(shown, -1) << "two faces shown";
                shown = i;
            }
        return shown;
    }
    bool ColliderOn(const char* path) const { return Find(path)->GetComponent<eng::Collider2D>()->Enabled(); }
};

}  // namespace

TEST(RoleBase, DamageByHitPartName) {
    Body body;
    // With a base of 51 the head takes four times as much (204), the torso twice (102) and other
    // parts the base itself. HeadBack and BodyLow count with their region, but matching is
    // case-sensitive: "head" is treated as a limb.
    const std::pair<const char*, int> cases[] = {{"Head", 204}, {"HeadBack", 204}, {"Body", 102}, {"BodyLow", 102},
                                                 {"ArmFront", 51}, {"LegBack", 51}, {"head", 51}};
    for (auto [part, damage] : cases) EXPECT_EQ(body.role->DamageOn(part, 51), damage) << part;
}

TEST(RoleBase, TemplateMultipliersReplaceTheDefaults) {
    // The three ratios are for head, torso and everything else, in that order: a base of 10 gives
    // 25, 15 and 5.
    Body body(R"("HurtRatio": [2.5, 1.5, 0.5])");
    EXPECT_EQ(body.role->DamageOn("Head", 10), 25);
    EXPECT_EQ(body.role->DamageOn("Body", 10), 15);
    EXPECT_EQ(body.role->DamageOn("ArmFront", 10), 5);
}

TEST(RoleBase, StandsRigidWithOnlyHeadAndTorsoHittable) {
    Body body;
    EXPECT_FALSE(body.role->IsDead);
    EXPECT_EQ(body.role->Hp(), 100);
    // Alive, the parts are kinematic and the joints off, so physics cannot pull the pose apart;
    // death reverses both.
    for (auto& part : body.role->Rigidbody2DArray) EXPECT_EQ(part->GetBodyType(), eng::BodyType::Kinematic);
    for (auto& joint : body.role->HingeJoint2DArray) EXPECT_FALSE(joint->Enabled());
    EXPECT_TRUE(body.ColliderOn("Body/Head"));
    EXPECT_TRUE(body.ColliderOn("Body"));
    EXPECT_FALSE(body.ColliderOn("Body/Upper/ArmFront"));
    EXPECT_FALSE(body.ColliderOn("LegBack"));
    // Kinematic parts keep their pose: a second of gravity moves nothing.
    const eng::Vec3 head = body.Find("Body/Head")->Position();
    Frames(body.scene, 50);
    EXPECT_EQ(body.Find("Body/Head")->Position(), head);
}

TEST(RoleBase, HitTakesAtMostWhatIsLeftAndReportsTheKill) {
    Body body;
    EXPECT_FALSE(body.role->Hit(60, false, true, false, true));
    EXPECT_EQ(body.role->Hp(), 40);
    // Only 40 points are left, so a hit of 204 takes 40 and leaves 0 rather than a negative
    // number.
    EXPECT_TRUE(body.role->Hit(204, false, true, false, true));
    EXPECT_EQ(body.role->Hp(), 0);
    // Hit never marks the body dead: the caller does that.
    EXPECT_FALSE(body.role->IsDead);
    // A body already at 0 still reports a kill, so a true result does not prove that this hit was
    // the one that emptied it.
    EXPECT_TRUE(body.role->Hit(10, false, true, false, true));
    EXPECT_EQ(body.role->Hp(), 0);
}

TEST(RoleBase, ASurvivedHitFlinchesAndAKillingHitDoesNot) {
    Body body;
    EXPECT_EQ(body.ShownFace(), static_cast<int>(FaceEnum::Normal));
    body.role->Hit(30, false, true, false, true);
    EXPECT_EQ(body.control->Hits, 1);
    EXPECT_EQ(body.ShownFace(), static_cast<int>(FaceEnum::Hit));
    body.role->Hit(30, false, false, true, true);  // a drain: no reaction
    EXPECT_EQ(body.control->Hits, 1);
    // 40 points remain after the two hits of 30, so this one kills and the probe's count stays at
    // 1.
    body.role->Hit(100, false, true, false, true);
    EXPECT_EQ(body.control->Hits, 1);
}

TEST(RoleBase, HalfAndFullHitPoints) {
    Body body;
    // SetHp sets the full amount along with the current one, as the next check shows.
    body.role->SetHp(300);
    EXPECT_TRUE(body.role->IsFullHp());
    EXPECT_FALSE(body.role->IsBelowHalfHp());
    body.role->Hit(149, false, false, false, false);
    EXPECT_FALSE(body.role->IsBelowHalfHp());
    // The first hit leaves 151 and this one 150, so exactly half already counts as below half.
    body.role->Hit(1, false, false, false, false);
    EXPECT_TRUE(body.role->IsBelowHalfHp());
    EXPECT_FALSE(body.role->IsFullHp());
}

TEST(RoleBase, DeathLetsTheRagdollFallAndDropsTheWeapon) {
    Body body;
    eng::Object* weapon = body.role->WeaponTrans.Get();
    // The hit has to come first: SetStatus releases the body but is not what takes its points.
    body.role->Hit(100, false, true, false, true);
    body.role->SetStatus(true);
    EXPECT_TRUE(body.role->IsDead);
    EXPECT_EQ(body.control->Deaths, 1);
    EXPECT_EQ(body.ShownFace(), static_cast<int>(FaceEnum::Dead));
    for (auto& part : body.role->Rigidbody2DArray) {
        EXPECT_EQ(part->GetBodyType(), eng::BodyType::Dynamic);
        auto* collider = part->GetComponent<eng::Collider2D>();
        EXPECT_TRUE(collider->Enabled());
        // The colliders must be solid as well as enabled, since a trigger would let the ragdoll
        // fall through the ground.
        EXPECT_FALSE(collider->IsTrigger());
    }
    for (auto& joint : body.role->HingeJoint2DArray) EXPECT_TRUE(joint->Enabled());
    // At the moment of death the weapon is still in the hand; it comes loose a little later.
    EXPECT_EQ(weapon->Parent(), body.Find("Body/Upper/ArmFront"));

    Frames(body.scene, 20);  // 0.4 s: past the release
    // After the release the role no longer refers to the weapon, so code that uses WeaponTrans
    // must expect it to be empty on a dead body.
    EXPECT_FALSE(body.role->WeaponTrans);
    EXPECT_EQ(weapon->Parent(), nullptr);
    EXPECT_EQ(weapon->GetComponent<eng::RigidBody2D>()->GetBodyType(), eng::BodyType::Dynamic);
    EXPECT_FALSE(weapon->FindChild("Line")->ActiveSelf());

    // The parts fall, and hang together: a shove on the head drags the torso along.
    const float headStart = body.Find("Body/Head")->Position().y;
    body.role->Part(0)->AddForce({50000, 0});
    Frames(body.scene, 30);
    EXPECT_LT(body.Find("Body/Head")->Position().y, headStart - 50);
    EXPECT_GT(body.Find("Body")->Position().x, 10);

    // Tracks the weapon without keeping it alive, to see that a dropped one is cleared away within
    // the next six seconds.
    eng::Ref<eng::Object> dropped(weapon);
    Frames(body.scene, 300);  // 6 s
    EXPECT_FALSE(dropped);
}

TEST(RoleBase, DeadBodyIgnoresReactionsAndAim) {
    Body body;
    body.role->Hit(100, false, true, false, true);
    body.role->SetStatus(true);
    // Called directly, because Hit would not ask for a reaction from a body without points. The
    // dead role must refuse it by itself, leaving both the probe's count and the dead face alone.
    body.role->HitAction();
    EXPECT_EQ(body.control->Hits, 0);
    EXPECT_EQ(body.ShownFace(), static_cast<int>(FaceEnum::Dead));
    const eng::Vec3 upper = body.Find("Body/Upper")->LocalEulerAngles();
    body.role->SetUpperBodyAngle(30);
    EXPECT_EQ(body.Find("Body/Upper")->LocalEulerAngles(), upper);
    // -1 fills a living body up completely, yet it must not bring a dead one back.
    body.role->Recover(-1);
    EXPECT_EQ(body.role->Hp(), 0);
}

TEST(RoleBase, ABossKeepsItsFace) {
    Body body;
    body.role->IsBoss = true;  // as the wave manager makes it, after creation
    body.role->Hit(30, false, true, false, true);
    EXPECT_EQ(body.ShownFace(), static_cast<int>(FaceEnum::Normal));
    // Neither the flinch nor death changes a boss's face, though a common body shows a different
    // one for each.
    body.role->Hit(100, false, true, false, true);
    body.role->SetStatus(true);
    EXPECT_EQ(body.ShownFace(), static_cast<int>(FaceEnum::Normal));
}

TEST(RoleBase, RecoverHealsAndCleansEvenAtFullHitPoints) {
    Body body;
    // Stands for a spear stuck in the torso: Recover finds such weapons by their WeaponBase
    // component among the body's children.
    eng::Object* stuck = body.scene.CreateObject("Spear", body.Find("Body"));
    stuck->AddComponent<WeaponBase>();
    body.role->Recover(-1);
    EXPECT_EQ(body.role->Hp(), 100);
    // Destroyed objects go only when the queue is flushed, so looking before this would still find
    // the blood and the spear.
    body.scene.FlushDestroys();
    EXPECT_EQ(body.Find("Body/Head/BloodHead"), nullptr);
    EXPECT_EQ(body.Find("Body/Spear"), nullptr);
    EXPECT_NE(body.Find("Body/Upper/ArmFront/Weapon"), nullptr);  // the held weapon stays

    body.role->Hit(70, false, false, false, false);
    // Points go from 30 to 50, then a gain of 500 is cut off at 100. A gain of -1 later means a
    // full heal, not a loss of one point.
    body.role->Recover(20);
    EXPECT_EQ(body.role->Hp(), 50);
    body.role->Recover(500);
    EXPECT_EQ(body.role->Hp(), 100);
    body.role->Hit(70, false, false, false, false);
    body.role->Recover(-1);
    EXPECT_EQ(body.role->Hp(), 100);
}

TEST(RoleBase, RecoverHpGainsOnlyWhatIsMissing) {
    Body body;
    body.role->Hit(30, false, false, false, false);
    // The rows share one body, so each starts from the result before it: 70 stays 70 for 0 and -5,
    // becomes 80 with 10, and 500 stops at 100. Unlike in Recover, a negative gain does nothing
    // here.
    const std::pair<int, int> cases[] = {{0, 70}, {-5, 70}, {10, 80}, {500, 100}};
    for (auto [gain, hp] : cases) {
        body.role->RecoverHp(gain);
        EXPECT_EQ(body.role->Hp(), hp) << "gain " << gain;
    }
}

TEST(RoleBase, LightningBreaksBetweenThreeAndSixJoints) {
    // The number of joints broken is drawn from the scene's random source, so several seeds are
    // tried to reach different draws.
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        eng::Scene scene(seed);
        eng::Object* root = MakeBody(scene, BodyJson());
        auto* role = root->GetComponent<CasterRole>();
        role->Hit(100, false, true, false, true);
        role->SetStatus(true);
        role->HitByLightningEffect({0, 0, 0}, 1000);
        int broken = 0;
        // A disabled joint adds one, so this counts the broken ones.
        for (auto& joint : role->HingeJoint2DArray) broken += !joint->Enabled();
        // Five joints: at least three break, never more than there are.
        EXPECT_GE(broken, 3) << "seed " << seed;
        EXPECT_LE(broken, 5) << "seed " << seed;
    }
}

TEST(RoleBase, AFireballBlowsThePartsAwayFromIt) {
    Body body;
    // The blast sits below the body, so away from it means upward. No Hit or SetStatus comes
    // before it: this call alone empties the points, kills the body and breaks its joints.
    body.role->HitByFireBall({0, -300, 0}, 50000);
    EXPECT_TRUE(body.role->IsDead);
    EXPECT_EQ(body.role->Hp(), 0);
    for (auto& joint : body.role->HingeJoint2DArray) EXPECT_FALSE(joint->Enabled());
    const float headStart = body.Find("Body/Head")->Position().y;
    Frames(body.scene, 5);
    EXPECT_GT(body.Find("Body/Head")->Position().y, headStart);
    EXPECT_GT(body.role->Part(0)->Velocity().y, 0);
}

TEST(RoleBase, CuttingOffAPartBreaksOnlyItsJoint) {
    Body body;
    body.role->Hit(100, false, true, false, true);
    body.role->SetStatus(true);
    // Null is accepted and changes nothing, as the checks on both joints below would show
    // otherwise.
    body.role->SetHingeJoint2DDisable(nullptr);
    body.role->SetHingeJoint2DDisable(body.role->HingeJoint2DArray[0].Get());
    EXPECT_FALSE(body.role->HingeJoint2DArray[0]->Enabled());
    EXPECT_TRUE(body.role->HingeJoint2DArray[1]->Enabled());
}

TEST(RoleBase, ADeadBodyComesToRestAndFallsOnWhenItsFloorGoes) {
    Body body;
    eng::Object* ground = body.scene.CreateObject("Ground");
    ground->SetPosition({0, -150, 0});
    auto* floor = ground->AddComponent<eng::Collider2D>();
    // Centred at -150 and 40 high, the floor has its top at -130. A part resting on it therefore
    // keeps its centre above -140, and a lower one has sunk in or slipped through.
    floor->SetSize({1000, 40});
    body.role->Hit(100, false, true, false, true);
    body.role->SetStatus(true);
    // Both arms hang from the shoulder, drawn over each other: they let each other pass, as
    // parts that do not overlap still meet.
    eng::PhysicsWorld& physics = body.scene.Get<eng::PhysicsWorld>();
    auto collider = [&](const char* path) { return body.Find(path)->GetComponent<eng::Collider2D>(); };
    // Ignoring is set pair by pair: the two arms pass each other, but the front arm still meets
    // the front leg and the legs meet each other.
    EXPECT_TRUE(physics.GetIgnoreCollision(*collider("Body/Upper/ArmFront"), *collider("Body/Upper/ArmBack")));
    EXPECT_FALSE(physics.GetIgnoreCollision(*collider("Body/Upper/ArmFront"), *collider("LegFront")));
    EXPECT_FALSE(physics.GetIgnoreCollision(*collider("LegFront"), *collider("LegBack")));

    Frames(body.scene, 250);  // 5 s
    for (auto& part : body.role->Rigidbody2DArray) {
        // The parts must really fall asleep, not just move slowly, or the last step would not test
        // waking.
        EXPECT_FALSE(part->IsAwake()) << part->GetObject()->Name();
        EXPECT_GT(part->GetObject()->Position().y, -140) << part->GetObject()->Name();
    }
    // Its floor taken away, as a dead enemy's is, it wakes and falls on.
    const float torso = body.Find("Body")->Position().y;
    // A sleeping body is not moved by gravity, so removing the floor has to wake the parts resting
    // on it.
    body.scene.Destroy(ground);
    Frames(body.scene, 20);
    EXPECT_LT(body.Find("Body")->Position().y, torso - 50);
}
