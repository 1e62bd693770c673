/*
 * Builds a test body whose probe component is swapped for the plain behaviour plus an animator,
 * then drives the behaviour's actions directly. Frames moves the scene on where time matters, and
 * the other checks read the state straight after the call. The animator serves as the witness: its
 * speed, enabled state and success parameter show what the behaviour did to it.
 */
#include "game/enemies/RoleControlBase.h"

#include <gtest/gtest.h>

#include "BodyFixture.h"
#include "GameTestSupport.h"
#include "engine/anim/Animator.h"

using namespace body_test;

namespace {

// The test body with the plain behaviour and an animator that knows the victory flag.
eng::Object* MakeControlled(eng::Scene& scene) {
    // The probe text must occur in BodyJson exactly as spelled here, because find would otherwise
    // return npos and replace would throw. One component entry becomes two in the same list.
    std::string json = BodyJson();
    const std::string probe = R"({"type": "ProbeControl"})";
    json.replace(json.find(probe), probe.size(),
                 R"({"type": "RoleControlBase"}, {"type": "Animator", "Parameters": [{"Name": "success", "Type": "Int"}]})");
    return MakeBody(scene, json);
}

}  // namespace

TEST(RoleControlBase, ALostHelmetStunsForTwoSeconds) {
    GameWorld world;
    eng::Object* root = MakeControlled(world.Scene());
    auto* control = root->GetComponent<RoleControlBase>();
    control->HelmetFlyAction();
    EXPECT_TRUE(control->IsStunned());
    Frames(world.Scene(), 95);  // 1.9 s
    EXPECT_TRUE(control->IsStunned());
    // By the 1.9 s mark above, a frame is 0.02 s, so 105 frames make 2.1 s, just past the end of
    // the stun.
    Frames(world.Scene(), 10);
    EXPECT_FALSE(control->IsStunned());
}

TEST(RoleControlBase, WhenThePlayerLosesTheEnemyCelebratesAndStopsWhatItWasDoing) {
    GameWorld world;
    eng::Object* root = MakeControlled(world.Scene());
    auto* control = root->GetComponent<RoleControlBase>();
    auto* anim = root->GetComponent<eng::Animator>();
    // Switched off first, so that the later Enabled check proves that the celebration turns the
    // animator back on.
    anim->SetEnabled(false);
    control->HelmetFlyAction();  // a pending end of stun, which the celebration cancels
    control->GameFailAction();
    EXPECT_TRUE(control->IsPlaySuccessAction());
    EXPECT_TRUE(anim->Enabled());
    EXPECT_EQ(anim->GetInteger("success"), 1);
    EXPECT_FALSE(control->IsInvoking("DelayNoStun"));
}

TEST(RoleControlBase, ASlowDownHalvesTheAnimationsUntilItEnds) {
    GameWorld world;
    eng::Object* root = MakeControlled(world.Scene());
    auto* control = root->GetComponent<RoleControlBase>();
    auto* anim = root->GetComponent<eng::Animator>();
    control->BuffChange(true);
    EXPECT_TRUE(control->IsSpeedDown());
    EXPECT_FLOAT_EQ(anim->Speed(), 0.5f);
    control->BuffChange(false);
    EXPECT_FALSE(control->IsSpeedDown());
    EXPECT_FLOAT_EQ(anim->Speed(), 1.0f);
}
