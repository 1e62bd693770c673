#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace {

std::vector<std::string> gLog;

class Recorder : public eng::Component {
public:
    std::string id;
    void Awake() override { gLog.push_back(id + ".Awake"); }
    void OnEnable() override { gLog.push_back(id + ".OnEnable"); }
    void Start() override { gLog.push_back(id + ".Start"); }
    void Update() override { gLog.push_back(id + ".Update"); }
    void LateUpdate() override { gLog.push_back(id + ".LateUpdate"); }
    void OnDisable() override { gLog.push_back(id + ".OnDisable"); }
    void OnDestroy() override { gLog.push_back(id + ".OnDestroy"); }
};

class Other : public eng::Component {};

// Update comes from a class between; the leaf declares none of its own.
class Ticking : public eng::Component {
public:
    std::string id;
    void Start() override { gLog.push_back(id + ".Start"); }
    void Update() override { gLog.push_back(id + ".Update"); }
};
class TickingLeaf : public Ticking {};
class LateOnly : public eng::Component {
public:
    void LateUpdate() override { gLog.push_back("late.LateUpdate"); }
};
class MadeElsewhere : public eng::Component {
public:
    void Update() override { gLog.push_back("elsewhere.Update"); }
};

// Destroys its victim in its Update, or, when it has none to do then, in its OnDestroy.
class Destroyer : public eng::Component {
public:
    eng::Object* victim = nullptr;
    bool inUpdate = true;
    void Update() override {
        if (inUpdate && victim) GetScene().Destroy(std::exchange(victim, nullptr));
    }
    void OnDestroy() override {
        if (victim) GetScene().Destroy(victim);
    }
};

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Object, LifecycleRunsInOrderAcrossFrames) {
    gLog.clear();
    eng::Scene scene;
    auto* r = scene.CreateObject("A")->AddComponent<Recorder>();
    r->id = "a";  // Awake and OnEnable already ran on AddComponent, with an empty id
    EXPECT_EQ(gLog, (std::vector<std::string>{".Awake", ".OnEnable"}));
    gLog.clear();
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
    gLog.clear();
    r->GetObject()->SetActive(false);
    scene.Frame(1 / 60.0f);
    r->GetObject()->SetActive(true);
    scene.Frame(1 / 60.0f);
    scene.Destroy(r->GetObject());  // no Update once marked; gone at the end of the frame
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate",
                                              "a.OnDisable", "a.OnDestroy"}));
}

TEST(Object, FramesReachEveryUpdateAndAComponentOffAtFirstStartsOnceOn) {
    gLog.clear();
    eng::Scene scene;
    scene.CreateObject("Leaf")->AddComponent<TickingLeaf>()->id = "leaf";
    scene.CreateObject("Late")->AddComponent<LateOnly>();
    scene.CreateObject("Elsewhere")->AddComponent(std::make_unique<MadeElsewhere>());
    scene.CreateObject("Quiet")->AddComponent<Other>();
    auto* off = scene.CreateObject("Off")->AddComponent<Ticking>();
    off->id = "off";
    off->SetEnabled(false);
    for (int i = 0; i < 3; ++i) scene.Frame(1 / 60.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"leaf.Start", "leaf.Update", "elsewhere.Update", "late.LateUpdate",
                                              "leaf.Update", "elsewhere.Update", "late.LateUpdate", "leaf.Update",
                                              "elsewhere.Update", "late.LateUpdate"}));
    gLog.clear();
    off->SetEnabled(true);
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"off.Start", "leaf.Update", "elsewhere.Update", "off.Update",
                                              "late.LateUpdate"}));
}

// Frame after frame the updates follow the components as they come and go: made during an
// Update (first updated the frame after next, once started), destroyed (gone from the next
// frame on), in creation order throughout.
TEST(Object, UpdatesFollowComponentsMadeAndDestroyedAcrossFrames) {
    gLog.clear();
    eng::Scene scene;
    auto add = [&](const char* id) {
        auto* t = scene.CreateObject(id)->AddComponent<Ticking>();
        t->id = id;
        return t;
    };
    add("a");
    eng::Object* b = add("b")->GetObject();
    scene.Frame(1 / 60.0f);
    add("c");  // between frames, as an Update would
    scene.Destroy(b);
    scene.Frame(1 / 60.0f);
    add("d");
    scene.Frame(1 / 60.0f);
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update",  //
                                              "c.Start", "a.Update", "c.Update",              //
                                              "d.Start", "a.Update", "c.Update", "d.Update",  //
                                              "a.Update", "c.Update", "d.Update"}));
}

// A destroy marks at once: what is marked gets no more updates, whether the mark came in
// this frame's Update or from an OnDestroy while the last frame ended.
TEST(Object, NothingMarkedForDestructionIsUpdatedAgain) {
    gLog.clear();
    eng::Scene scene;
    auto* inUpdate = scene.CreateObject("InUpdate")->AddComponent<Destroyer>();
    auto* onDestroy = scene.CreateObject("OnDestroy")->AddComponent<Destroyer>();
    onDestroy->inUpdate = false;
    for (const char* id : {"a", "b"}) {
        eng::Object* parent = scene.CreateObject(std::string(id) + "Parent");
        scene.CreateObject(id, parent)->AddComponent<Recorder>()->id = id;
        (id[0] == 'a' ? inUpdate : onDestroy)->victim = parent;
    }
    scene.Frame(1 / 60.0f);  // the destroyer made first marks a's parent before a's turn
    EXPECT_EQ(gLog, (std::vector<std::string>{".Awake", ".OnEnable", ".Awake", ".OnEnable", "a.Start", "b.Start",
                                              "b.Update", "b.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    gLog.clear();
    scene.Destroy(onDestroy->GetObject());
    scene.Frame(1 / 60.0f);  // gone at its end, marking b's parent on the way
    scene.Frame(1 / 60.0f);  // b marked from the start: no updates, gone at the end
    EXPECT_EQ(gLog, (std::vector<std::string>{"b.Update", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
}

TEST(Object, InactiveObjectWakesOnFirstActivation) {
    gLog.clear();
    eng::Scene scene;
    auto* parent = scene.CreateObject("P");
    parent->SetActive(false);
    auto* child = scene.CreateObject("C", parent);
    child->AddComponent<Recorder>()->id = "c";
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    for (int i = 0; i < 3; ++i) scene.Frame(1 / 60.0f);  // frames pass while it waits
    EXPECT_TRUE(gLog.empty());
    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update", "c.LateUpdate"}));
}

// The physics asks every pose's version many times a step and trusts it: once asked, it must
// still change with any later move of an ancestor or a new parent, and only then.
TEST(Object, APoseVersionOnceAskedFollowsAncestorsAndParents) {
    eng::Scene scene;
    auto* a = scene.CreateObject("A");
    auto* b = scene.CreateObject("B", a);
    auto* c = scene.CreateObject("C", b);
    auto* sibling = scene.CreateObject("Sibling", b);
    c->SetLocalPosition({1, 0, 0});
    const auto asked = c->PoseVersion();
    EXPECT_FLOAT_EQ(c->Position().x, 1);
    sibling->SetLocalPosition({5, 0, 0});
    EXPECT_EQ(c->PoseVersion(), asked);
    a->SetLocalPosition({10, 0, 0});
    const auto moved = c->PoseVersion();
    EXPECT_GT(moved, asked);
    EXPECT_FLOAT_EQ(c->Position().x, 11);
    auto* elsewhere = scene.CreateObject("Elsewhere");
    elsewhere->SetLocalPosition({100, 0, 0});
    EXPECT_EQ(c->PoseVersion(), moved);
    b->SetParent(elsewhere, false);
    EXPECT_GT(c->PoseVersion(), moved);
    EXPECT_FLOAT_EQ(c->Position().x, 101);
}

// A move is passed down the subtree only as far as objects not marked already: a mark of one
// kind (world pose to compose again, version not yet read) must not stop the other.
TEST(Object, AMoveReachesDescendantsWhateverWasAskedOfThemBefore) {
    eng::Scene scene;
    auto* a = scene.CreateObject("A");
    auto* b = scene.CreateObject("B", a);
    auto* c = scene.CreateObject("C", b);
    const auto asked = c->PoseVersion();  // read, but its world pose never composed
    a->SetLocalPosition({1, 0, 0});
    EXPECT_NE(c->PoseVersion(), asked);

    auto* d = scene.CreateObject("D");
    auto* e = scene.CreateObject("E", d);
    EXPECT_FLOAT_EQ(e->Position().x, 0);  // composed, but its version never read
    d->SetLocalPosition({2, 0, 0});
    EXPECT_FLOAT_EQ(e->Position().x, 2);
    d->SetLocalScale({3, 3, 3});
    e->SetLocalPosition({1, 0, 0});
    EXPECT_FLOAT_EQ(e->Position().x, 5);
}

// The animator writes every bone every frame: the value a transform already has moves nothing.
TEST(Object, SettingTheValueAlreadyThereKeepsThePoseVersion) {
    eng::Scene scene;
    auto* o = scene.CreateObject("O");
    o->SetLocalPosition({1, 2, 3});
    o->SetLocalEulerAngles({0, 0, 30});
    o->SetLocalScale({2, 2, 1});
    const std::pair<const char*, std::function<void(eng::Object&)>> sets[] = {
        {"position", [](eng::Object& x) { x.SetLocalPosition({1, 2, 3}); }},
        {"euler", [](eng::Object& x) { x.SetLocalEulerAngles({0, 0, 30}); }},
        {"rotation", [](eng::Object& x) { x.SetLocalRotation(x.LocalRotation()); }},
        {"scale", [](eng::Object& x) { x.SetLocalScale({2, 2, 1}); }},
        {"world position", [](eng::Object& x) { x.SetPosition(x.Position()); }},
    };
    for (auto& [what, set] : sets) {
        const auto before = o->PoseVersion();
        set(*o);
        EXPECT_EQ(o->PoseVersion(), before) << what;
    }
    o->SetLocalPosition({1, 2, -0.0f});  // another value, bit for bit
    const auto before = o->PoseVersion();
    o->SetLocalPosition({1, 2, 4});
    EXPECT_NE(o->PoseVersion(), before);
}

// Euler angles read back from a rotation need not give that rotation again: setting them
// makes the rotation theirs, even though the angles themselves are unchanged.
TEST(Object, EulerAnglesSetAfterARotationRebuildTheRotation) {
    eng::Scene scene;
    auto* o = scene.CreateObject("O");
    o->SetLocalRotation(eng::Quat{0, 0, 0.5f, 0.5f});  // an eighth of a turn by its angles, not of unit length
    const eng::Vec3 euler = o->LocalEulerAngles();
    const auto before = o->PoseVersion();
    o->SetLocalEulerAngles(euler);
    const eng::Quat q = o->LocalRotation(), expected = eng::Quat::FromEuler(euler);
    EXPECT_EQ(q.z, expected.z);
    EXPECT_EQ(q.w, expected.w);
    EXPECT_NEAR(q.w, std::cos(22.5f * eng::kDeg2Rad), 1e-6f);
    EXPECT_NE(o->PoseVersion(), before);
}

TEST(Object, RefReadsEmptyAfterDestroyAtEndOfFrame) {
    eng::Scene scene;
    auto* o = scene.CreateObject("A");
    auto* c = o->AddComponent<Other>();
    eng::Ref<eng::Object> ro(o);
    eng::Ref<Other> rc(c);
    scene.Destroy(o);
    EXPECT_TRUE(ro);  // deferred: still there for the rest of the frame
    EXPECT_TRUE(o->IsDestroyed());
    scene.Frame(1 / 60.0f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rc);
    EXPECT_EQ(scene.Find("A"), nullptr);
}

TEST(Object, TimedDestroyFollowsScaledTime) {
    eng::Scene scene;
    eng::Ref<eng::Object> o(scene.CreateObject("A"));
    scene.Destroy(o.Get(), 0.5f);
    scene.GetClock().SetTimeScale(0);
    for (int i = 0; i < 60; ++i) scene.Frame(1 / 60.0f);
    EXPECT_TRUE(o);
    scene.GetClock().SetTimeScale(1);
    for (int i = 0; i < 29; ++i) scene.Frame(1 / 60.0f);
    EXPECT_TRUE(o);
    scene.Frame(1 / 60.0f);
    EXPECT_FALSE(o);
}

// Timed destroys fall due in any order: each goes when its time comes, those due together in
// the order asked, and the ones still waiting keep theirs.
TEST(Object, TimedDestroysGoWhenDueInTheOrderAsked) {
    eng::Scene scene;
    const std::pair<const char*, float> asked[] = {{"A", 0.3f}, {"B", 0.1f}, {"C", 0.3f}, {"D", 0.2f}, {"E", 0.1f}};
    for (auto [name, delay] : asked) {
        eng::Object* o = scene.CreateObject(name);
        o->AddComponent<Recorder>()->id = name;
        scene.Destroy(o, delay);
    }
    scene.Frame(1 / 60.0f);
    gLog.clear();
    auto destroyed = [] {
        std::string order;
        for (const std::string& line : gLog)
            if (line.ends_with(".OnDestroy")) order += line.substr(0, line.find('.'));
        return order;
    };
    const std::pair<int, const char*> checks[] = {{5, ""}, {6, "BE"}, {12, "BED"}, {18, "BEDAC"}};
    int frame = 1;
    for (auto [until, expected] : checks) {
        for (; frame < until; ++frame) scene.Frame(1 / 60.0f);
        EXPECT_EQ(destroyed(), expected) << "after frame " << frame;
    }
}

TEST(Object, DestroyingParentDestroysChildren) {
    eng::Scene scene;
    auto* p = scene.CreateObject("P");
    eng::Ref<eng::Object> child(scene.CreateObject("C", p));
    scene.Destroy(p);
    scene.FlushDestroys();
    EXPECT_FALSE(child);
}

TEST(Object, WorldTransformComposesAndReparentKeepsPose) {
    eng::Scene scene;
    auto* p = scene.CreateObject("P");
    p->SetLocalPosition({100, 50, 0});
    p->SetLocalEulerAngles({0, 0, 90});
    p->SetLocalScale({2, 2, 1});
    auto* c = scene.CreateObject("C", p);
    c->SetLocalPosition({10, 0, 0});
    ExpectNear(c->Position(), {100, 70, 0});
    EXPECT_NEAR(c->EulerAngles().z, 90, 1e-3);

    c->SetParent(nullptr);  // world pose stays
    ExpectNear(c->Position(), {100, 70, 0});
    EXPECT_NEAR(c->EulerAngles().z, 90, 1e-3);
    ExpectNear(c->LossyScale(), {2, 2, 1});

    c->SetParent(p, false);  // local values kept instead
    ExpectNear(c->LocalPosition(), {100, 70, 0});
}

TEST(Object, MirroredParentFlipsChildPosition) {
    eng::Scene scene;
    auto* p = scene.CreateObject("P");
    p->SetLocalEulerAngles({0, 180, 0});
    auto* c = scene.CreateObject("C", p);
    c->SetLocalPosition({30, 5, 0});
    ExpectNear(c->Position(), {-30, 5, 0});
    ExpectNear(p->InverseTransformPoint({-30, 5, 0}), {30, 5, 0});
}

// Turns, uneven scales and a mirror that do not commute: each must be undone in its own order.
TEST(Object, InverseTransformPointUndoesTheWholeChain) {
    eng::Scene scene;
    auto* top = scene.CreateObject("Top");
    top->SetLocalScale({2, 2, 1});  // at the origin, unturned, but scaled
    auto* g = scene.CreateObject("G", top);
    g->SetLocalPosition({100, 50, 0});
    g->SetLocalEulerAngles({0, 0, 90});
    auto* p = scene.CreateObject("P", g);
    p->SetLocalPosition({10, -20, 0});
    p->SetLocalEulerAngles({0, 180, 0});
    p->SetLocalScale({2, 0.5f, 1});
    auto* c = scene.CreateObject("C", p);
    c->SetLocalPosition({-7, 3, 0});
    c->SetLocalEulerAngles({0, 0, 30});
    for (eng::Vec3 v : {eng::Vec3{0, 0, 0}, eng::Vec3{25, -4, 0}, eng::Vec3{-13, 60, 2}})
        ExpectNear(c->InverseTransformPoint(c->TransformPoint(v)), v);
    c->SetPosition({-42, 17, 0});
    ExpectNear(c->Position(), {-42, 17, 0});
}

// Asked right after a move, before anything composed its world pose: a mirror and a turn
// do not commute.
TEST(Object, RotationAskedFirstAfterAMoveComposesInOrder) {
    eng::Scene scene;
    auto* p = scene.CreateObject("P");
    auto* c = scene.CreateObject("C", p);
    c->SetLocalEulerAngles({0, 0, 30});
    p->SetLocalEulerAngles({0, 180, 0});
    ExpectNear(c->Rotation().Rotate({1, 0, 0}), {-std::cos(30 * eng::kDeg2Rad), std::sin(30 * eng::kDeg2Rad), 0}, 1e-5f);
    ExpectNear(c->Right(), {-std::cos(30 * eng::kDeg2Rad), std::sin(30 * eng::kDeg2Rad), 0}, 1e-5f);
}

TEST(Object, FindsByPathAndComponentsUpAndDown) {
    eng::Scene scene;
    auto* root = scene.CreateObject("Root");
    auto* body = scene.CreateObject("Body", root);
    auto* head = scene.CreateObject("Head", body);
    auto* other = root->AddComponent<Other>();
    auto* rec = head->AddComponent<Recorder>();
    EXPECT_EQ(root->Find("Body/Head"), head);
    EXPECT_EQ(scene.Find("Root/Body/Head"), head);
    EXPECT_EQ(head->Find("../.."), root);
    EXPECT_EQ(root->Find("Body/Nope"), nullptr);
    EXPECT_EQ(head->GetComponentInParent<Other>(), other);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), rec);
    head->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(true), rec);
    EXPECT_EQ(head->Path(), "Root/Body/Head");
}

TEST(Object, NamedMessagesReachEveryComponentWithAHandler) {
    eng::Scene scene;
    auto* o = scene.CreateObject("A");
    int calls = 0;
    o->AddComponent<Other>()->RegisterMessage("Hit", [&] { ++calls; });
    o->AddComponent<Other>()->RegisterMessage("Hit", [&] { calls += 10; });
    EXPECT_TRUE(o->SendMessage("Hit"));
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(o->SendMessage("Miss"));
}

TEST(Object, ComponentDestroyRemovesOnlyIt) {
    eng::Scene scene;
    auto* o = scene.CreateObject("A");
    auto* a = o->AddComponent<Other>();
    o->AddComponent<Recorder>();
    scene.Destroy(a);
    EXPECT_EQ(o->GetComponent<Other>(), nullptr);  // hidden from look-ups at once
    scene.FlushDestroys();
    EXPECT_EQ(o->Components().size(), 1u);
}

namespace {

// A body class with behaviours below it, and an interface that sits second among the bases
// (so a lookup through it has to move the pointer).
class Body : public eng::Component {};
class ArcherBody : public Body {};
class KnightBody : public Body {};
class Shout {
public:
    virtual ~Shout() = default;
    virtual int Loudness() const = 0;
};
class LoudBody : public Body, public Shout {
public:
    int Loudness() const override { return 7; }
};

}  // namespace

TEST(Object, ComponentsAreFoundByTheirOwnClassABaseClassOrAnInterface) {
    eng::Scene scene;
    eng::Object* o = scene.CreateObject("O");
    auto* other = o->AddComponent<Other>();
    // Looked up before any body exists: the answers remembered for that must not hide one added later.
    EXPECT_EQ(o->GetComponent<Body>(), nullptr);
    EXPECT_EQ(o->GetComponent<Shout>(), nullptr);
    auto* archer = o->AddComponent<ArcherBody>();
    auto* loud = o->AddComponent<LoudBody>();
    EXPECT_EQ(o->GetComponent<Other>(), other);
    EXPECT_EQ(o->GetComponent<ArcherBody>(), archer);
    EXPECT_EQ(o->GetComponent<Body>(), archer);
    EXPECT_EQ(o->GetComponent<KnightBody>(), nullptr);
    EXPECT_EQ(o->GetComponents<Body>(), (std::vector<Body*>{archer, loud}));
    EXPECT_EQ(o->GetComponents<eng::Component>().size(), 3u);
    Shout* shout = o->GetComponent<Shout>();
    ASSERT_EQ(shout, static_cast<Shout*>(loud));
    EXPECT_EQ(shout->Loudness(), 7);

    // The same classes on another object give the same answers, and a destroyed one is skipped.
    eng::Object* p = scene.CreateObject("P");
    auto* second = p->AddComponent<LoudBody>();
    EXPECT_EQ(p->GetComponent<Shout>(), static_cast<Shout*>(second));
    EXPECT_EQ(p->GetComponent<ArcherBody>(), nullptr);
    scene.Destroy(archer);
    EXPECT_EQ(o->GetComponent<Body>(), loud);
}

namespace {

// A fresh copy of `o`'s chain of parents, with nothing read from it yet.
eng::Object* FreshCopy(eng::Scene& scene, const eng::Object* o) {
    eng::Object* parent = o->Parent() ? FreshCopy(scene, o->Parent()) : nullptr;
    auto* copy = scene.CreateObject(o->Name(), parent);
    copy->SetLocalPosition(o->LocalPosition());
    copy->SetLocalRotation(o->LocalRotation());
    copy->SetLocalScale(o->LocalScale());
    return copy;
}

}  // namespace

TEST(Object, WorldPoseFollowsEveryChangeUpTheChainAfterItWasRead) {
    struct Case {
        const char* name;
        void (*change)(eng::Object& g, eng::Object& p, eng::Object& c, eng::Object& other);
    };
    const Case cases[] = {
        {"grandparent moves", [](auto& g, auto&, auto&, auto&) { g.SetLocalPosition({-40, 9, 0}); }},
        {"parent turns", [](auto&, auto& p, auto&, auto&) { p.SetLocalEulerAngles({0, 0, -35}); }},
        {"parent mirrors", [](auto&, auto& p, auto&, auto&) { p.SetLocalEulerAngles({0, 180, 20}); }},
        {"parent scales", [](auto&, auto& p, auto&, auto&) { p.SetLocalScale({3, 0.5f, 1}); }},
        {"grandparent turns by quaternion",
         [](auto& g, auto&, auto&, auto&) { g.SetLocalRotation(eng::Quat::AngleAxis(70, {0, 0, 1})); }},
        {"child placed in the world", [](auto&, auto&, auto& c, auto&) { c.SetPosition({5, 5, 0}); }},
        {"child moves to another parent, keeping locals",
         [](auto&, auto&, auto& c, auto& other) { c.SetParent(&other, false); }},
        {"parent moves under another root, keeping locals",
         [](auto&, auto& p, auto&, auto& other) { p.SetParent(&other, false); }},
        {"parent leaves its parent, keeping locals",
         [](auto&, auto& p, auto&, auto&) { p.SetParent(nullptr, false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        eng::Scene scene;
        auto* other = scene.CreateObject("Other");
        other->SetLocalPosition({300, -20, 0});
        other->SetLocalEulerAngles({0, 0, 45});
        auto* g = scene.CreateObject("G");
        g->SetLocalPosition({100, 50, 0});
        g->SetLocalEulerAngles({0, 0, 90});
        auto* p = scene.CreateObject("P", g);
        p->SetLocalPosition({10, 0, 0});
        p->SetLocalScale({2, 2, 1});
        auto* c = scene.CreateObject("C", p);
        c->SetLocalPosition({0, 7, 0});
        c->SetLocalEulerAngles({0, 0, 15});
        const eng::Vec3 before = c->Position();  // warms every cached pose on the chain
        (void)c->Rotation();
        (void)c->LossyScale();

        k.change(*g, *p, *c, *other);

        eng::Scene fresh;
        const eng::Object* copy = FreshCopy(fresh, c);
        ExpectNear(c->Position(), copy->Position());
        ExpectNear(c->TransformPoint({4, -3, 0}), copy->TransformPoint({4, -3, 0}));
        ExpectNear(c->Right(), copy->Right(), 1e-5f);
        ExpectNear(c->LossyScale(), copy->LossyScale(), 1e-5f);
        EXPECT_GT(eng::Vec3::Distance(c->Position(), before), 1e-3f);  // the change reached the child
    }
}
