/*
 * Steps a skeleton animation component through whole scene frames and checks the order of its
 * callbacks, the pose its bones reach and the collider that rides on a bone. Dragon builds the
 * template as JSON, Rig instantiates it and logs the callbacks as text, and Run advances the
 * clock. Expected logs follow from the clip lengths and key times in Dragon, so a change to a clip
 * there shifts results in several tests. The last test feeds broken templates to validation and
 * compares error text.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "AnimTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"

using nlohmann::json;

namespace {

constexpr float kFrame = 1.0f / 60;

json Clip(const char* name, double length, json curves = json::array(), json events = json::array()) {
    return {{"Name", name}, {"Length", length}, {"Curves", curves}, {"Events", events}};
}

// A dragon: a neck bone with a head bone on it; the head's slot carries the weak-spot box.
json Dragon(json extraFields = json::object()) {
    // Lists of objects are wrapped in json::array because nlohmann/json turns a brace list of
    // string-first pairs into an object. Keys such as {0.5, {100, 0}} start with a number and stay
    // arrays.
    json skeleton = {
        {"type", "SkeletonAnimation"},
        {"Bones", json::array({{{"Name", "neck"}, {"Path", "Neck"}}, {{"Name", "head"}, {"Path", "Neck/Head"}}})},
        {"Slots", json::array({{{"Name", "head"}, {"Bone", "head"},
                                {"BoundingBoxes", json::array({{{"Name", "weak"}, {"Size", {40, 20}}, {"Tag", "SuperBossWeakness"}}})}}})},
        {"Animations",
         json::array({Clip("Start", 0.5, json::array({{{"Path", "head"}, {"Property", "Position"}, {"Keys", {{0, {0, 0}}, {0.5, {100, 0}}}}}})),
                      Clip("Idle", 1.0),
                      Clip("Angry", 0.4),
                      Clip("Attack_FireBall", 0.6, json::array(), json::array({{{"Time", 0.3}, {"Name", "FireBallCast"}}})),
                      Clip("Raise", 1.0, json::array({{{"Path", "neck"}, {"Property", "Position"}, {"Keys", {{0, {0, 0}}, {1, {0, 200}}}}}}))})}};
    // An extra field replaces the whole value under its name and does not merge: passing Slots
    // drops the head slot with its weak box.
    for (auto& [k, v] : extraFields.items()) skeleton[k] = v;
    return {{"name", "Dragon"},
            {"components", json::array({skeleton, {{"type", "EventRecorder"}, {"Names", {"FireBallCast"}}}})},
            {"children", json::array({{{"name", "Neck"}, {"children", json::array({{{"name", "Head"}}})}}})}};
}

// The callbacks capture this, so a Rig must stay at the address where it was built.
struct Rig {
    eng::Scene scene{7};
    eng::Object* dragon = nullptr;
    eng::SkeletonAnimation* skel = nullptr;
    std::vector<std::string> log;

    explicit Rig(const json& root = Dragon()) {
        dragon = scene.Instantiate(animtest::MakeTemplate("Dragon", root));
        skel = dragon->GetComponent<eng::SkeletonAnimation>();
        skel->OnAnimationStart = [this](eng::TrackEntry& e) { log.push_back("start " + e.Name()); };
        skel->OnAnimationComplete = [this](eng::TrackEntry& e) { log.push_back("complete " + e.Name()); };
        skel->OnAnimationEnd = [this](eng::TrackEntry& e) { log.push_back("end " + e.Name()); };
        skel->OnAnimationEvent = [this](eng::TrackEntry& e, const std::string& name) {
            // std::to_string rounds to six decimals before the cut to four characters, so a clock
            // at 0.2999999 still logs as 0.30.
            log.push_back("event " + name + " at " + std::to_string(scene.GetClock().Time()).substr(0, 4));
        };
    }
    // The rounding matters because float division can land just under a whole number: 2.7 / 0.3
    // must give 9 frames, and truncation could give 8.
    void Run(float seconds, float dt = kFrame) {
        for (int i = 0, n = static_cast<int>(std::lround(seconds / dt)); i < n; ++i) scene.Frame(dt);
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(SkeletonAnimation, SetThenAddFireStartCompleteEndInOrder) {
    // Steps of 0.3 s jump past the clip ends: the frame reaching 0.6 crosses Start's end at 0.5,
    // yet the log must match that of small steps.
    for (float dt : {kFrame, 0.3f}) {
        Rig rig;
        rig.skel->SetAnimation(0, "Start", false);
        rig.skel->AddAnimation(0, "Idle", true, 0);
        rig.Run(2.7f, dt);  // Start ends at 0.5; Idle completes at 1.5 and 2.5
        EXPECT_EQ(rig.log, (Log{"start Start", "complete Start", "end Start", "start Idle", "complete Idle", "complete Idle"}))
            << "dt " << dt;
        EXPECT_EQ(rig.skel->GetCurrent(0)->Name(), "Idle");
        EXPECT_FLOAT_EQ(rig.dragon->Find("Neck/Head")->LocalPosition().x, 100) << "Start's last pose stays";
    }
}

TEST(SkeletonAnimation, SetAnimationInterruptsAndDropsTheQueue) {
    Rig rig;
    rig.skel->SetAnimation(0, "Start", false);
    rig.skel->AddAnimation(0, "Idle", true, 0);
    rig.Run(0.2f);
    rig.skel->SetAnimation(0, "Angry", false);
    rig.Run(1.0f);
    // Start is cut at 0.2 of its 0.5 s, so it ends without completing, and the queued Idle stays
    // away although the run outlasts Angry's 0.4 s.
    EXPECT_EQ(rig.log, (Log{"start Start", "end Start", "start Angry", "complete Angry"}));
    EXPECT_EQ(rig.skel->GetCurrent(0)->Name(), "Angry");  // held at its end, not ended
    rig.skel->ClearTrack(0);
    EXPECT_EQ(rig.log.back(), "end Angry");
    EXPECT_EQ(rig.skel->GetCurrent(0), nullptr);
}

TEST(SkeletonAnimation, HandlersMaySetAnimationsAndAreToldInOrder) {
    Rig rig;
    rig.skel->OnAnimationStart = [&](eng::TrackEntry& e) {
        rig.log.push_back("start " + e.Name());
        if (e.Name() == "Idle") {  // the calm idle starting while angry turns the dragon angry
            rig.skel->SetAnimation(0, "Angry", false);
            rig.skel->AddAnimation(0, "Idle", true, 0)->timeScale = 2;
            // A plain recorder takes over here; otherwise the queued Idle would set Angry again
            // when it starts, and the two would keep alternating.
            rig.skel->OnAnimationStart = [&](eng::TrackEntry& e2) { rig.log.push_back("start " + e2.Name()); };
        }
    };
    rig.skel->SetAnimation(0, "Idle", true);
    rig.Run(0.9f);  // Angry 0.4 s, then Idle at double speed completes at 0.9
    EXPECT_EQ(rig.log, (Log{"start Idle", "end Idle", "start Angry", "complete Angry", "end Angry", "start Idle",
                            "complete Idle"}));
}

TEST(SkeletonAnimation, EventFiresAtItsTimeOncePerCycle) {
    Rig rig;
    rig.skel->SetAnimation(0, "Attack_FireBall", true);
    // One second covers a full 0.6 s cycle and 0.4 s of the next: the event comes at 0.3 and 0.6 +
    // 0.3 = 0.9, while the second completion at 1.2 is out of reach.
    rig.Run(1.0f);
    EXPECT_EQ(rig.log, (Log{"start Attack_FireBall", "event FireBallCast at 0.30", "complete Attack_FireBall",
                            "event FireBallCast at 0.90"}));
    auto* recorder = rig.dragon->GetComponent<animtest::EventRecorder>();
    EXPECT_EQ(recorder->Count("FireBallCast"), 2) << "named events reach registered handlers too";
    rig.scene.GetClock().SetTimeScale(0);
    rig.Run(2.0f);
    EXPECT_EQ(recorder->Count("FireBallCast"), 2) << "paused";
}

TEST(SkeletonAnimation, QueuedDelayAndTimeScale) {
    Rig rig;
    rig.skel->SetTimeScale(0.5f);
    rig.skel->SetAnimation(0, "Idle", true);
    // At half speed the 0.25 s delay takes 0.5 s of scene time. After 0.45 s the track stands at
    // 0.225, so Idle is still current; after 0.55 s it stands at 0.275, which leaves 0.025 for
    // Angry.
    rig.skel->AddAnimation(0, "Angry", false, 0.25f);  // 0.25 s of Idle's time after it starts
    rig.Run(0.45f);
    EXPECT_EQ(rig.skel->GetCurrent(0)->Name(), "Idle");
    rig.Run(0.1f);
    EXPECT_EQ(rig.skel->GetCurrent(0)->Name(), "Angry");
    EXPECT_NEAR(rig.skel->GetCurrent(0)->trackTime, 0.025, 0.01) << "the overflow carries into the next entry";
}

TEST(SkeletonAnimation, LaterTracksOverrideEarlierOnes) {
    // A single key gives a constant pose, so track 1 must yield exactly -50 although Raise alone
    // would put the neck at 100 after 0.5 s.
    json raise2 = Clip("Lower", 1.0, json::array({{{"Path", "neck"}, {"Property", "Position"}, {"Keys", {{0, {0, -50}}}}}}));
    json root = Dragon();
    root["components"][0]["Animations"].push_back(raise2);
    Rig rig(root);
    rig.skel->SetAnimation(0, "Raise", true);
    rig.skel->SetAnimation(1, "Lower", false);
    rig.Run(0.5f);
    EXPECT_FLOAT_EQ(rig.dragon->Find("Neck")->LocalPosition().y, -50);
    rig.skel->ClearTrack(1);
    rig.Run(0.25f);
    // Raise kept running underneath: 0.75 of 200 is 150. One frame moves the neck about 3.3, so a
    // tolerance of 4 allows one frame of difference.
    EXPECT_NEAR(rig.dragon->Find("Neck")->LocalPosition().y, 150, 4);
}

TEST(SkeletonAnimation, BoundingBoxFollowsItsBone) {
    Rig rig;
    eng::Collider2D* box = rig.skel->BoundingBoxCollider("head", "weak");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Shape(), eng::ColliderShape::Polygon);
    EXPECT_EQ(box->Points().size(), 4u);
    EXPECT_EQ(box->GetObject()->Name(), "[BoundingBox]weak");
    EXPECT_EQ(box->GetObject()->Tag(), "SuperBossWeakness");
    EXPECT_EQ(box->GetObject()->Parent(), rig.dragon->Find("Neck/Head"));
    rig.dragon->SetPosition({300, 0, 0});
    rig.skel->SetAnimation(0, "Start", false);  // the head moves 100 to the right
    rig.skel->SetAnimation(1, "Raise", false);  // and its neck 200 up
    rig.Run(1.2f);
    eng::Vec3 p = box->GetObject()->Position();
    EXPECT_NEAR(p.x, 400, 1e-3);
    EXPECT_NEAR(p.y, 200, 1e-3);
    // The physics world sees the box where the bone went, and no longer where it was.
    auto& world = rig.scene.Get<eng::PhysicsWorld>();
    // Tests a circle of radius 5 around the point. The moved box spans 380 to 420 by 190 to 210,
    // so the circle at x 430 reaches only 425 and misses.
    auto at = [&](eng::Vec2 point) {
        auto hits = world.OverlapCircleAll(point, 5);
        return std::find(hits.begin(), hits.end(), box) != hits.end();
    };
    EXPECT_TRUE(at({400, 200}));
    EXPECT_TRUE(at({415, 205}));  // inside the 40 x 20 box
    EXPECT_FALSE(at({300, 0}));
    EXPECT_FALSE(at({430, 200}));
}

TEST(SkeletonAnimation, BadDataNamesTheField) {
    struct Case {
        json fields;
        const char* expected;
    };
    // The fields replace Dragon's own, so the first case also leaves the head slot naming a bone
    // that is gone; the message must still contain the fault in Bones.
    const Case cases[] = {
        {{{"Bones", json::array({{{"Name", "tail"}, {"Path", "Tail"}}})}}, "SkeletonAnimation.Bones: bone 'tail': no object at path 'Tail'"},
        {{{"Slots", json::array({{{"Name", "s"}, {"Bone", "wing"}}})}}, "SkeletonAnimation.Slots: slot 's': no bone named 'wing'"},
        {{{"Slots", json::array({{{"Name", "s"}, {"Bone", "head"}, {"BoundingBoxes", json::array({{{"Name", "b"}, {"Points", {{0, 0}, {1, 1}}}}})}}})}},
         "bounding box 'b': a polygon needs at least 3 points"},
        {{{"Animations", json::array({Clip("X", 1, json::array({{{"Path", "Wing"}, {"Property", "Position"}, {"Keys", {{0, {0, 0}}}}}}))})}},
         "SkeletonAnimation.Animations: clip 'X': no object at path 'Wing'"},
        {{{"AnimationName", "Fly"}}, "SkeletonAnimation.AnimationName: no animation named 'Fly'"},
    };
    for (const Case& c : cases) {
        eng::Scene scene;
        try {
            scene.ValidateTemplate(animtest::MakeTemplate("Broken", Dragon(c.fields)));
            // Reached when validation throws nothing; without this line an accepted broken
            // template would pass silently.
            ADD_FAILURE() << "accepted: " << c.fields.dump();
        } catch (const eng::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
        }
    }
}
