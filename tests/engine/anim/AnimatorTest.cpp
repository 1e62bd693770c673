/*
 * Drives the animator through real scenes and checks the state it reports against what reaches the
 * objects: angles, positions, activity, sprites, colours and recorded events. Templates are
 * written as JSON, instantiated and stepped with Scene::Frame, and a trigger is set before the
 * frame that should use it. Rig wraps a scene with the shared character; the tests of conditions,
 * keys, fades, bad data and template sharing build what they need themselves. Expected numbers
 * follow from the clip lengths and keys in the JSON, so a change there shifts the sums in the
 * tests.
 */
#include <gtest/gtest.h>

#include "AnimTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Sprite.h"
#include "engine/scene/Scene.h"

using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60;

// A character: an arm, a weapon, a face; Idle loops, Attack plays once with a release event
// at 0.3 s and returns to Idle at its end; any state goes to Hit on the "hit" trigger.
json Character(json extraAnimatorFields = json::object()) {
    json animator = {
        {"type", "Animator"},
        {"Parameters", json::array({{{"Name", "attack"}, {"Type", "Trigger"}},
                                    {{"Name", "hit"}, {"Type", "Trigger"}},
                                    {{"Name", "idle"}, {"Type", "Int"}}})},
        {"Clips",
         json::array({{{"Name", "Idle"}, {"Loop", true}, {"Length", 1.0},
                       {"Curves", json::array({{{"Path", "Arm"}, {"Property", "Rotation"}, {"Keys", {{0, 0}, {1, 10}}}}})}},
                      {{"Name", "Attack"}, {"Length", 0.5},
                       {"Curves", json::array({{{"Path", "Arm"}, {"Property", "Rotation"}, {"Keys", {{0, 0}, {0.5, 90}}}},
                                               {{"Path", "Weapon"}, {"Property", "Active"},
                                                {"Keys", {{0, true}, {0.3, false}}}}})},
                       {"Events", json::array({{{"Time", 0.3}, {"Name", "DelayAttack"}}})}},
                      {{"Name", "Hit"}, {"Length", 0.2}}})},
        {"States", json::array({{{"Name", "Idle"}, {"Clip", "Idle"},
                                 {"Transitions", json::array({{{"To", "Attack"},
                                                               {"Conditions", json::array({{{"Parameter", "attack"}, {"Mode", "If"}}})}}})}},
                                {{"Name", "Attack"}, {"Clip", "Attack"},
                                 {"Transitions", json::array({{{"To", "Idle"}, {"ExitTime", 1.0}}})}},
                                {{"Name", "Hit"}, {"Clip", "Hit"},
                                 {"Transitions", json::array({{{"To", "Idle"}, {"ExitTime", 1.0}}})}}})},
        {"AnyState", json::array({{{"To", "Hit"}, {"Conditions", json::array({{{"Parameter", "hit"}, {"Mode", "If"}}})}}})},
        {"DefaultState", "Idle"}};
    // An extra field replaces the whole field of that name, with no merging inside it. A caller
    // that passes Clips must therefore list Idle, Attack and Hit again, because the states still
    // name them.
    for (auto& [k, v] : extraAnimatorFields.items()) animator[k] = v;
    return {{"name", "Hero"},
            {"components", json::array({animator, {{"type", "EventRecorder"}, {"Names", {"DelayAttack", "Tick"}}}})},
            {"children", json::array({{{"name", "Arm"}}, {{"name", "Weapon"}}})}};
}

// One scene with one character in it, and pointers to the parts the tests look at. The pointers
// belong to objects the scene made, so they are good only while the Rig lives.
struct Rig {
    eng::Scene scene{7};
    eng::Object* hero = nullptr;
    eng::Animator* anim = nullptr;
    animtest::EventRecorder* events = nullptr;

    explicit Rig(const json& root = Character()) {
        hero = scene.Instantiate(animtest::MakeTemplate("Hero", root));
        anim = hero->GetComponent<eng::Animator>();
        events = hero->GetComponent<animtest::EventRecorder>();
    }
    // Runs a whole number of frames, rounded to the nearest, so the time covered can differ from
    // what was asked: 1.2 s in steps of 0.29 is 4 frames, or 1.16 s.
    void Run(float seconds, float dt = kFrame) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) scene.Frame(dt);
    }
    // The arm's turn about z in degrees: Idle takes it from 0 to 10 in one second, Attack from 0
    // to 90 in half a second.
    float ArmAngle() const { return hero->Find("Arm")->LocalEulerAngles().z; }
};

}  // namespace

TEST(Animator, TriggerMovesToItsStateAndIsConsumed) {
    Rig rig;
    rig.Run(0.1f);
    ASSERT_EQ(rig.anim->CurrentStateName(), "Idle");
    rig.anim->SetTrigger("attack");
    // One frame is enough, since the transition from Idle to Attack has a condition but no exit
    // time to wait for.
    rig.scene.Frame(kFrame);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Attack");
    EXPECT_FALSE(rig.anim->IsTriggerSet("attack"));
    // A trigger no transition uses stays set until one does.
    rig.anim->SetTrigger("attack");
    // Six frames stay well inside the 0.5 s attack. The way out of Attack asks only for the exit
    // time and the AnyState transition only for "hit", so nothing uses up the second "attack".
    rig.Run(0.1f);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Attack");
    EXPECT_TRUE(rig.anim->IsTriggerSet("attack"));
}

TEST(Animator, AnyStateTriggerInterruptsButNotItself) {
    Rig rig;
    rig.anim->SetTrigger("attack");
    rig.Run(0.1f);
    rig.anim->SetTrigger("hit");
    // Attack has no transition of its own to Hit; only the AnyState entry can lead there.
    rig.scene.Frame(kFrame);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Hit");
    const double t = rig.anim->NormalizedTime();
    rig.anim->SetTrigger("hit");  // already in Hit: not restarted
    rig.scene.Frame(kFrame);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Hit");
    // A restart would put the time back near zero. One frame is about 0.08 of the 0.2 s Hit clip,
    // so two frames in, the state is still Hit and its time must have grown.
    EXPECT_GT(rig.anim->NormalizedTime(), t);
}

TEST(Animator, ExitTimeReturnsToTheDefaultState) {
    Rig rig;
    rig.anim->SetTrigger("attack");
    rig.scene.Frame(kFrame);
    ASSERT_EQ(rig.anim->CurrentStateName(), "Attack");
    // With the frame above this makes 28 frames, about 0.47 s: just short of the clip's 0.5 s, so
    // the exit time of 1.0 is not reached yet.
    rig.Run(0.45f);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Attack");
    // Six more frames bring the total to about 0.57 s, past the end.
    rig.Run(0.1f);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Idle");
}

TEST(Animator, EventCalledOncePerPlay) {
    // A frame that jumps over the event's time must still call it, and a run of many small frames
    // must not call it twice.
    for (float dt : {kFrame, 0.07f, 0.29f}) {  // the largest steps over 0.3 s in one frame
        Rig rig;
        rig.anim->SetTrigger("attack");
        rig.scene.Frame(kFrame);
        // Long enough in each step size for the attack to end and Idle to take over; even the
        // coarsest covers 1.16 s against a clip of 0.5 s.
        rig.Run(1.2f, dt);
        EXPECT_EQ(rig.events->Count("DelayAttack"), 1) << "dt " << dt;
        // The attack's curve switches the weapon off at 0.3 s. Idle has no curve for the weapon,
        // so it stays off after the return.
        EXPECT_FALSE(rig.hero->Find("Weapon")->ActiveSelf()) << "dt " << dt;
        // A second play must call the event again. This relies on the run above having brought the
        // character back to Idle, where the trigger is used.
        rig.anim->SetTrigger("attack");
        rig.Run(1.2f, dt);
        EXPECT_EQ(rig.events->Count("DelayAttack"), 2) << "dt " << dt;
    }
}

TEST(Animator, LoopingClipEventOncePerCycle) {
    // Idle is shortened to half a second and given the event. Attack and Hit are listed again
    // because this array replaces the character's own clips.
    json tick = {{"Clips", json::array({{{"Name", "Idle"}, {"Loop", true}, {"Length", 0.5},
                                         {"Events", json::array({{{"Time", 0.3}, {"Name", "Tick"}}})}},
                                        {{"Name", "Attack"}, {"Length", 0.5}},
                                        {{"Name", "Hit"}, {"Length", 0.2}}})}};
    for (float dt : {kFrame, 0.07f, 0.45f}) {
        Rig rig(Character(tick));
        // The step of 0.45 rounds to 5 frames, or 2.25 s, which is still before the fifth event at
        // 2.3. That step is nearly a whole cycle, so events and the wrap back to the start fall
        // within the same frames.
        rig.Run(2.1f, dt);  // cycles at 0.3, 0.8, 1.3, 1.8
        EXPECT_EQ(rig.events->Count("Tick"), 4) << "dt " << dt;
    }
}

TEST(Animator, PausedTimeDoesNotAdvance) {
    Rig rig;
    rig.anim->SetTrigger("attack");
    // Stops at about 0.2 s, before the event at 0.3 s, so that the pause has an event to hold
    // back.
    rig.Run(0.2f);
    const double t = rig.anim->NormalizedTime();
    const float angle = rig.ArmAngle();
    rig.scene.GetClock().SetTimeScale(0);
    // Frames keep coming with their usual step; only the time scale holds the clip. Unscaled, two
    // seconds would pass the event, end the attack and return to Idle.
    rig.Run(2.0f);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Attack");
    EXPECT_DOUBLE_EQ(rig.anim->NormalizedTime(), t);
    EXPECT_FLOAT_EQ(rig.ArmAngle(), angle);
    EXPECT_EQ(rig.events->Count("DelayAttack"), 0);
    rig.scene.GetClock().SetTimeScale(1);
    // From 0.2 s to about 0.4 s: the event is passed once, and the pause has neither lost nor
    // doubled it.
    rig.Run(0.2f);
    EXPECT_EQ(rig.events->Count("DelayAttack"), 1);
}

TEST(Animator, SpeedAndDisabledComponent) {
    Rig rig;
    rig.anim->SetSpeed(0.5f);
    rig.anim->SetTrigger("attack");
    rig.scene.Frame(kFrame);
    rig.Run(0.5f);
    // The 0.02 leaves room for the frame that starts the attack: at half speed a frame is 1/120 s,
    // about 0.017 of the clip.
    EXPECT_NEAR(rig.anim->NormalizedTime(), 0.5, 0.02);  // half speed: half the clip in 0.5 s
    // A quarter second into a swing of 90 degrees in half a second is 45; one frame at this speed
    // is 1.5 degrees.
    EXPECT_NEAR(rig.ArmAngle(), 45, 2);
    rig.anim->SetEnabled(false);
    // At half speed a second would more than finish the clip, so an unchanged time shows that the
    // disabled component does not advance.
    rig.Run(1.0f);
    EXPECT_NEAR(rig.anim->NormalizedTime(), 0.5, 0.02);
    rig.anim->SetEnabled(true);
    // The remaining quarter second of clip takes half a second at this speed, which reaches the
    // exit time. Enabling therefore carries on from the held time and does not begin again.
    rig.Run(0.5f);
    EXPECT_EQ(rig.anim->CurrentStateName(), "Idle");
}

TEST(Animator, ConditionModes) {
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        float value;
        bool moves;
    };
    // Each mode appears with a value that passes and one that does not. The Int rows for Greater
    // and Less also use a value equal to the threshold, which must not move: both comparisons are
    // strict.
    const Case cases[] = {
        {"Int", "Greater", 1, 2, true},  {"Int", "Greater", 1, 1, false},  {"Int", "Less", 1, 0, true},
        {"Int", "Less", 1, 1, false},    {"Int", "Equals", 2, 2, true},    {"Int", "Equals", 2, 3, false},
        {"Int", "NotEqual", 2, 3, true}, {"Int", "NotEqual", 2, 2, false}, {"Float", "Greater", 0.5f, 0.6f, true},
        {"Float", "Less", 0.5f, 0.6f, false}, {"Bool", "If", 0, 1, true}, {"Bool", "If", 0, 0, false},
        {"Bool", "IfNot", 0, 0, true},   {"Bool", "IfNot", 0, 1, false},
    };
    for (const Case& c : cases) {
        // Two states without clips and a single conditional transition, so the condition alone
        // decides whether the state changes.
        json root = {{"name", "A"},
                     {"components",
                      json::array({{{"type", "Animator"},
                                    {"Parameters", json::array({{{"Name", "p"}, {"Type", c.type}, {"Default", 0}}})},
                                    {"States", json::array({{{"Name", "From"},
                                                             {"Transitions", json::array({{{"To", "To"},
                                                                                           {"Conditions", json::array({{{"Parameter", "p"},
                                                                                                                        {"Mode", c.mode},
                                                                                                                        {"Threshold", c.threshold}}})}}})}},
                                                            {{"Name", "To"}}})}}})}};
        eng::Scene scene;
        auto* anim = scene.Instantiate(animtest::MakeTemplate("A", root))->GetComponent<eng::Animator>();
        // The table keeps its values as floats, and the parameter's type picks the setter; for a
        // Bool, a value other than zero means true.
        if (std::string(c.type) == "Int") anim->SetInteger("p", static_cast<int>(c.value));
        if (std::string(c.type) == "Float") anim->SetFloat("p", c.value);
        if (std::string(c.type) == "Bool") anim->SetBool("p", c.value != 0);
        scene.Frame(kFrame);
        EXPECT_EQ(anim->CurrentStateName(), c.moves ? "To" : "From") << c.type << " " << c.mode << " " << c.threshold
                                                                    << " with " << c.value;
    }
}

TEST(Animator, KeysInterpolateLinearOrStepped) {
    // One clip covers the kinds of key: position and colour blend between keys, scale is marked as
    // stepped, and the sprite changes at its key because there is nothing to blend.
    json clip = {{"Name", "Show"}, {"Length", 1.0},
                 {"Curves", json::array({{{"Path", "Arm"}, {"Property", "Position"}, {"Keys", {{0, {0, 0}}, {1, {100, -50}}}}},
                                         {{"Path", "Arm"}, {"Property", "Scale"}, {"Interpolation", "Step"},
                                          {"Keys", {{0, {1, 1}}, {0.5, {2, 3}}}}},
                                         {{"Path", "Face"}, {"Property", "Color"}, {"Keys", {{0, "#000000"}, {1, "#FFFFFF80"}}}},
                                         {{"Path", "Face"}, {"Property", "Sprite"}, {"Keys", {{0, "Calm"}, {0.5, "Hit"}}}}})}};
    json root = {{"name", "A"},
                 {"components", json::array({{{"type", "Animator"}, {"Clips", json::array({clip})},
                                              {"States", json::array({{{"Name", "Show"}, {"Clip", "Show"}}})}}})},
                 {"children", json::array({{{"name", "Arm"}, {"position", {0, 0, 7}}},
                                           {{"name", "Face"}, {"components", json::array({{{"type", "TestSprite"}}})}}})}};
    eng::Scene scene;
    eng::Sprite calm, hit;
    calm.name = "Calm";
    hit.name = "Hit";
    // Answers the two sprite names used in the clip and returns null for others. The test later
    // compares addresses, so these must be the very objects the face shows.
    scene.Get<eng::AssetLookup>().Provide<eng::Sprite>("sprite", [&](const std::string& n) {
        return n == "Calm" ? &calm : n == "Hit" ? &hit : nullptr;
    });
    eng::Object* a = scene.Instantiate(animtest::MakeTemplate("A", root));
    eng::Object* arm = a->Find("Arm");
    auto* face = a->Find("Face")->GetComponent<animtest::TestSprite>();
    // Pairs of the time to look at and how far the blended values should have come. The last one
    // lies beyond the 1 s clip, which does not loop, so its final key is held.
    const std::pair<float, float> checks[] = {{0.25f, 0.25f}, {0.5f, 0.5f}, {0.75f, 0.75f}, {1.5f, 1.0f}};
    float elapsed = 0;
    for (auto [at, expected] : checks) {
        // Elapsed time carries over from check to check, so only the difference is run. The small
        // allowance keeps rounding in the repeated 0.05 from adding a frame too many.
        for (; elapsed < at - 1e-4f; elapsed += 0.05f) scene.Frame(0.05f);
        EXPECT_NEAR(arm->LocalPosition().x, 100 * expected, 0.01) << "at " << at;
        EXPECT_NEAR(arm->LocalPosition().y, -50 * expected, 0.01) << "at " << at;
        EXPECT_FLOAT_EQ(arm->LocalPosition().z, 7) << "two numbers keep z";
        // The old scale is held in full until the next key and replaced there: still 1 at 0.25 s,
        // already 2 at 0.5 s, never 1.5.
        EXPECT_FLOAT_EQ(arm->LocalScale().x, at < 0.5f ? 1 : 2) << "at " << at;
        EXPECT_FLOAT_EQ(arm->LocalScale().y, at < 0.5f ? 1 : 3) << "at " << at;
        // The colour runs from black to white, so one channel shows how far the blend has come.
        EXPECT_NEAR(face->Tint().g, expected, 0.01) << "at " << at;
        EXPECT_EQ(face->GetSprite(), at < 0.5f ? &calm : &hit) << "at " << at;
        // The first colour has no alpha digits and counts as opaque; the second ends in 80, which
        // is 128 of 255. Halfway this gives 1 - 0.5 * 0.498, about 0.75.
        EXPECT_NEAR(face->Tint().a, 1 - expected * (1 - 128 / 255.0f), 0.01) << "at " << at;
    }
}

// The arm's turn, not only its angles: the rotation the world sees must follow every written
// angle, through the attack's swing, the pose held at its end and the way back.
TEST(Animator, TheTurnFollowsTheAnglesFrameByFrame) {
    Rig rig;
    eng::Object* arm = rig.hero->Find("Arm");
    rig.anim->SetTrigger("attack");
    // Not an angle the arm is expected to have, so the first frame counts as a change.
    float last = -1;
    int changes = 0;
    // Seventy frames are about 1.17 s: half a second of attack, then the rest in Idle.
    for (int i = 0; i < 70; ++i) {
        rig.scene.Frame(kFrame);
        const eng::Vec3 angles = arm->LocalEulerAngles();
        const eng::Quat want = eng::Quat::FromEuler(angles), got = arm->LocalRotation();
        // Compared exactly, with no tolerance: the rotation must be what FromEuler makes of the
        // same angles, so one left over from an earlier frame shows up at once.
        EXPECT_EQ(got.x, want.x) << "frame " << i;
        EXPECT_EQ(got.y, want.y) << "frame " << i;
        EXPECT_EQ(got.z, want.z) << "frame " << i;
        EXPECT_EQ(got.w, want.w) << "frame " << i;
        // A turn about z carries the right-hand direction from (1, 0) to (cos, sin), so at 90
        // degrees it points straight up. This checks the rotation by its effect and not only by
        // its numbers.
        const float rad = angles.z * 3.1415927f / 180;
        EXPECT_NEAR(arm->Right().x, std::cos(rad), 1e-4) << "frame " << i;
        EXPECT_NEAR(arm->Right().y, std::sin(rad), 1e-4) << "frame " << i;
        changes += angles.z != last;
        last = angles.z;
    }
    // Guards the comparisons above, which an arm that never moved would also pass. The swing alone
    // is about 30 frames, so the count needs movement from Idle as well.
    EXPECT_GT(changes, 30) << "the swing moves the arm";
}

TEST(Animator, CrossFadeBlendsIntoTheNextState) {
    // Each clip has a single key, so its position is constant, 0 for Left and 100 for Right, and x
    // directly shows how far the blend has gone. The exit time of 0 lets the fade begin without a
    // trigger.
    json root = {{"name", "A"},
                 {"components",
                  json::array({{{"type", "Animator"},
                                {"Clips", json::array({{{"Name", "Left"}, {"Curves", json::array({{{"Property", "Position"}, {"Keys", {{0, {0, 0}}}}}})}},
                                                       {{"Name", "Right"}, {"Curves", json::array({{{"Property", "Position"}, {"Keys", {{0, {100, 0}}}}}})}}})},
                                {"States", json::array({{{"Name", "Left"}, {"Clip", "Left"},
                                                         {"Transitions", json::array({{{"To", "Right"}, {"ExitTime", 0}, {"Duration", 0.5}}})}},
                                                        {{"Name", "Right"}, {"Clip", "Right"}}})}}})}};
    eng::Scene scene;
    eng::Object* a = scene.Instantiate(animtest::MakeTemplate("A", root));
    auto* anim = a->GetComponent<eng::Animator>();
    scene.Frame(0.1f);  // starts the fade
    ASSERT_TRUE(anim->IsInTransition());
    scene.Frame(0.1f);
    const float mid = a->LocalPosition().x;
    // Wide limits on purpose: the test asks that both poses have a share, and does not fix the
    // shape of the blend.
    EXPECT_GT(mid, 5);
    EXPECT_LT(mid, 95);
    // Five more frames add 0.5 s, the full length of the fade, so it is over even if the frame
    // that began it counted for nothing.
    for (int i = 0; i < 5; ++i) scene.Frame(0.1f);
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_EQ(anim->CurrentStateName(), "Right");
    EXPECT_FLOAT_EQ(a->LocalPosition().x, 100);
}

TEST(Animator, BadDataNamesTheField) {
    // The animator fields to check, and a piece of text the error message must contain.
    struct Case {
        json fields;
        const char* expected;
    };
    // Wraps one curve in a clip named C, the name the expected messages quote.
    auto clipWith = [](json curve) {
        return json{{"Clips", json::array({{{"Name", "C"}, {"Curves", json::array({curve})}}})}};
    };
    // Each entry is wrong in one respect, so that the message can be tied to it: a path, a
    // property, the order or type of keys, a target without a sprite, or a clip, parameter or
    // state that does not exist.
    const Case cases[] = {
        {clipWith({{"Path", "Nope"}, {"Property", "Position"}, {"Keys", {{0, {0, 0}}}}}),
         "Animator.Clips: clip 'C': no object at path 'Nope'"},
        {clipWith({{"Path", "Arm"}, {"Property", "Wobble"}, {"Keys", {{0, 1}}}}), "Animator.Clips: clip 'C': curve 0: unknown property 'Wobble'"},
        {clipWith({{"Path", "Arm"}, {"Property", "Rotation"}, {"Keys", {{0.5, 1}, {0.2, 2}}}}), "keys are not in time order"},
        {clipWith({{"Path", "Arm"}, {"Property", "Active"}, {"Keys", {{0, 1}}}}), "key 0: expected true or false"},
        {clipWith({{"Path", "Arm"}, {"Property", "Sprite"}, {"Keys", {{0, "Body"}}}}), "'Arm' shows no sprite"},
        {{{"States", json::array({{{"Name", "S"}, {"Clip", "Missing"}}})}}, "Animator.States: state 'S': no clip named 'Missing'"},
        {{{"States", json::array({{{"Name", "S"}, {"Transitions", json::array({{{"To", "S"}, {"Conditions", json::array({{{"Parameter", "x"}, {"Mode", "If"}}})}}})}}})}},
         "no parameter named 'x'"},
        {{{"DefaultState", "Ghost"}}, "Animator.DefaultState: no state named 'Ghost'"},
    };
    for (const Case& c : cases) {
        json animator = {{"type", "Animator"}};
        for (auto& [k, v] : c.fields.items()) animator[k] = v;
        // The only child is Arm, and it has no components. That is why the path Nope leads nowhere
        // and why a sprite curve on Arm has nothing to show it.
        json root = {{"name", "A"}, {"components", json::array({animator})}, {"children", json::array({{{"name", "Arm"}}})}};
        eng::Scene scene;
        try {
            // The fault must be found by validation alone: no object is made and no frame is run.
            scene.ValidateTemplate(animtest::MakeTemplate("Broken", root));
            // Reached only when nothing was thrown; without it, bad data that is accepted would
            // pass the test unnoticed.
            ADD_FAILURE() << "accepted: " << c.fields.dump();
        } catch (const eng::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // Every message must also name the template, so that whoever wrote the data can find
            // it.
            EXPECT_NE(std::string(e.what()).find("template 'Broken'"), std::string::npos) << e.what();
        }
    }
}

// Objects made from one template share what it says, read once, and nothing else: each plays,
// triggers and moves its own parts, and one changed in code leaves the others as they were.
TEST(Animator, InstancesOfOneTemplateShareItsReadingButNotTheirState) {
    eng::Template tmpl = animtest::MakeTemplate("Hero", Character());
    // Freezing comes before the first Instantiate, because only a frozen template keeps its
    // reading for the next object.
    tmpl.Freeze();
    eng::Scene scene;
    eng::Object* a = scene.Instantiate(tmpl);
    eng::Object* b = scene.Instantiate(tmpl);
    auto* animA = a->GetComponent<eng::Animator>();
    auto* animB = b->GetComponent<eng::Animator>();
    // The pointers are compared, not the contents: both animators must hold the very same clip.
    ASSERT_EQ(animA->FindClip("Attack"), animB->FindClip("Attack")) << "the second build reads nothing again";

    scene.Frame(kFrame);
    animA->SetTrigger("attack");
    // A quarter second of the swing is 45 degrees, or 42 if the frame that starts it does not
    // count, hence the limit of 40. B has meanwhile turned less than 3 degrees in Idle.
    for (int i = 0; i < 15; ++i) scene.Frame(kFrame);
    EXPECT_EQ(animA->CurrentStateName(), "Attack");
    EXPECT_EQ(animB->CurrentStateName(), "Idle");
    EXPECT_FALSE(animB->IsTriggerSet("attack"));
    EXPECT_GT(a->Find("Arm")->LocalEulerAngles().z, 40) << "the attack swings A's own arm";
    EXPECT_LT(b->Find("Arm")->LocalEulerAngles().z, 5) << "B idles";

    eng::AnimationClip wave;
    wave.name = "Wave";
    // Adding to A must not write into the clips and parameters it shares with B, so B is asked for
    // both afterwards.
    animA->AddClip(wave);
    animA->AddParameter("wave", eng::AnimParamType::Trigger);
    EXPECT_NE(animA->FindClip("Wave"), nullptr);
    EXPECT_EQ(animB->FindClip("Wave"), nullptr);
    EXPECT_FALSE(animB->HasParameter("wave"));
    // Made after A was changed, so an addition that had slipped into the shared reading would
    // appear here.
    eng::Object* c = scene.Instantiate(tmpl);
    EXPECT_EQ(c->GetComponent<eng::Animator>()->FindClip("Wave"), nullptr) << "the template is as it was";
    // C still finds the same clip object as B, so A's additions did not end the sharing for the
    // others.
    EXPECT_EQ(c->GetComponent<eng::Animator>()->FindClip("Attack"), animB->FindClip("Attack"));
}

// What was read is kept only for a template that can no longer change, and only for the assets
// it was read with: a copy edited in place, and another scene's sprites, are read afresh.
TEST(Animator, ATemplateReadAgainWhenItsFieldsOrAssetsMayDiffer) {
    // Builds a one-state animator whose clip sets the face's sprite and angle with single keys, so
    // the pose is the same at whatever time it is looked at.
    auto root = [](const char* sprite, float angle) {
        json clip = {{"Name", "Show"},
                     {"Curves", json::array({{{"Path", "Face"}, {"Property", "Sprite"}, {"Keys", {{0, sprite}}}},
                                             {{"Path", "Face"}, {"Property", "Rotation"}, {"Keys", {{0, angle}}}}})}};
        return json{{"name", "A"},
                    {"components", json::array({{{"type", "Animator"}, {"Clips", json::array({clip})},
                                                 {"States", json::array({{{"Name", "Show"}, {"Clip", "Show"}}})}}})},
                    {"children", json::array({{{"name", "Face"}, {"components", json::array({{{"type", "TestSprite"}}})}}})}};
    };
    // A scene with its own two sprites under the same names as in other Worlds; the address of the
    // sprite shown tells which scene it came from. The provider keeps this, so a World must stay
    // where it was made.
    struct World {
        eng::Scene scene;
        eng::Sprite calm, hit;
        World() {
            scene.Get<eng::AssetLookup>().Provide<eng::Sprite>("sprite", [this](const std::string& n) {
                return n == "Calm" ? &calm : n == "Hit" ? &hit : nullptr;
            });
        }
        // Makes a new object on each call, so the answer reflects how the template is read now.
        // The frame is needed for the animator to write its pose to the face.
        std::pair<const eng::Sprite*, float> Shown(const eng::Template& t) {
            eng::Object* face = scene.Instantiate(t)->Find("Face");
            scene.Frame(kFrame);
            return {face->GetComponent<animtest::TestSprite>()->GetSprite(), face->LocalEulerAngles().z};
        }
    };
    eng::Template tmpl = animtest::MakeTemplate("A", root("Calm", 10));
    tmpl.Freeze();
    World one;
    EXPECT_EQ(one.Shown(tmpl), std::make_pair<const eng::Sprite*>(&one.calm, 10.0f));
    World two;
    // A reading kept from the first scene would show that scene's sprite here, although the
    // template and the sprite's name are the same.
    EXPECT_EQ(two.Shown(tmpl), std::make_pair<const eng::Sprite*>(&two.calm, 10.0f)) << "this scene's sprite";

    // Copied from a template that is frozen and already read, so the copy must not go on using the
    // original's reading once its fields differ.
    eng::Template edited = tmpl;
    edited.root.components[0].fields = root("Hit", 30)["components"][0];
    // The JSON carries the type beside the fields, whereas here only the fields are replaced, so
    // the type is taken out again.
    edited.root.components[0].fields.erase("type");
    EXPECT_EQ(two.Shown(edited), std::make_pair<const eng::Sprite*>(&two.hit, 30.0f)) << "the copy as edited";
    // Asked after the copy was edited and shown in the same scene: neither may have touched the
    // original.
    EXPECT_EQ(two.Shown(tmpl), std::make_pair<const eng::Sprite*>(&two.calm, 10.0f)) << "the original as it was";

    eng::Template loose = animtest::MakeTemplate("A", root("Calm", 10));
    // Shown once before the edit, so that there is an earlier reading which could wrongly be used
    // again.
    EXPECT_EQ(two.Shown(loose), std::make_pair<const eng::Sprite*>(&two.calm, 10.0f));
    // Follows the layout built above: the second curve is the rotation, and the second item of its
    // first key is the angle, which goes from 10 to 45.
    loose.root.components[0].fields["Clips"][0]["Curves"][1]["Keys"][0][1] = 45;
    EXPECT_EQ(two.Shown(loose), std::make_pair<const eng::Sprite*>(&two.calm, 45.0f)) << "an unfrozen template edited in place";
}
