/*
 * Builds object trees from JSON templates and checks the result: fields, references, colours,
 * error messages and lifecycle calls. Small components describe their fields to the engine, the
 * JSON names them by type, and a helper parses the text into a template that the scene then
 * validates or instantiates. Later tests use components that throw, to see that a failed callback
 * costs only its own component while a failed construction undoes the whole build. Their calls go
 * to one log shared by the whole process, which a test has to clear before it counts on it.
 */
#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

namespace {

class Holder : public eng::Component {
public:
    int Count = 0;
    eng::Ref<eng::Object> Target;
    bool awokeWithTarget = false;
    // Awake runs once per component, so this flag keeps whether the reference was already set at
    // that moment; checking Target after the build could not tell.
    void Awake() override { awokeWithTarget = static_cast<bool>(Target); }
    static void Describe(eng::Fields<Holder>& f) {
        f.Field("Count", &Holder::Count);
        f.Field("Target", &Holder::Target);
    }
};
ENG_COMPONENT(Holder)

class Tinted : public eng::Component {
public:
    eng::Color Tint;
    static void Describe(eng::Fields<Tinted>& f) { f.Field("Tint", &Tinted::Tint); }
};
ENG_COMPONENT(Tinted)

// A field of the same name as Holder's, elsewhere in its class.
class Counted : public eng::Component {
public:
    std::string Label = "none";
    int Count = 0;
    static void Describe(eng::Fields<Counted>& f) { f.Field("Count", &Counted::Count); }
};
ENG_COMPONENT(Counted)

eng::Template Make(const char* json) {
    // The name given here is the one that error messages quote as template 'T'.
    eng::Template t;
    t.name = "T";
    t.root = eng::ParseTemplateNode(nlohmann::json::parse(json), "T");
    return t;
}

}  // namespace

TEST(Template, ReferencesResolveFromRootOrRelativeBeforeAwake) {
    eng::Scene scene;
    // A plain path starts at the root of the template, so A's "B/C" finds C under B, though B
    // comes later in the file. A path starting with "./" or "../" starts at the object holding the
    // component: "./C" on B is B's child, "../A" on D is D's sibling.
    auto t = Make(R"({"name": "Root", "children": [
        {"name": "A", "components": [{"type": "Holder", "Count": 3, "Target": "B/C"}]},
        {"name": "B", "components": [{"type": "Holder", "Target": "./C"}], "children": [{"name": "C"}]},
        {"name": "D", "components": [{"type": "Holder", "Target": "../A"}]}]})");
    eng::Object* root = scene.Instantiate(t);
    auto* a = root->Find("A")->GetComponent<Holder>();
    EXPECT_EQ(a->Count, 3);
    EXPECT_EQ(a->Target.Get(), root->Find("B/C"));
    EXPECT_TRUE(a->awokeWithTarget);
    EXPECT_EQ(root->Find("B")->GetComponent<Holder>()->Target.Get(), root->Find("B/C"));
    EXPECT_EQ(root->Find("D")->GetComponent<Holder>()->Target.Get(), root->Find("A"));
}

TEST(Template, ValidationNamesTheBadFieldAndKeepsNothing) {
    eng::Scene scene;
    // Each case pairs a template with text its error must contain. Nested objects are reported by
    // their full path: "../Nope" on B looks for Nope beside B, under A, and the message places the
    // mistake at R/A/B.
    const char* cases[][2] = {
        {R"({"name": "R", "components": [{"type": "Holder", "Count": "three"}]})", "Holder.Count"},
        {R"({"name": "R", "components": [{"type": "Holder", "Target": "Nope"}]})", "Holder.Target"},
        {R"({"name": "R", "components": [{"type": "Holder", "Colour": 1}]})", "unknown field 'Colour'"},
        {R"({"name": "R", "components": [{"type": "Nobody"}]})", "unknown component type 'Nobody'"},
        {R"({"name": "R", "children": [{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Holder", "Target": "../Nope"}]}]}]})", "object 'R/A/B', Holder.Target"},
        {R"({"name": "R", "children": [{"name": "A", "layer": "Nowhere"}]})", "object 'R/A': unknown layer"},
    };
    for (auto& [json, expected] : cases) {
        try {
            scene.ValidateTemplate(Make(json));
            // Reached only when validation let the template through; without this line such a case
            // would pass unnoticed.
            ADD_FAILURE() << "no error for " << json;
        } catch (const eng::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("template 'T'"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(scene.Roots().empty());
}

// Builds remember what they looked up; a template changed between builds is read as it is now.
TEST(Template, AChangedTemplateBuildsWithItsNewTypesAndFields) {
    eng::Scene scene;
    auto t = Make(R"({"name": "R", "components": [{"type": "Holder", "Count": 3}]})");
    EXPECT_EQ(scene.Instantiate(t)->GetComponent<Holder>()->Count, 3);
    // The field is still called Count, but it now belongs to a class where Label lies before it. A
    // build that reused what it had looked up for Holder would write the 5 to the wrong place,
    // which is why Label is checked as well.
    t.root.components[0].type = "Counted";
    t.root.components[0].fields["Count"] = 5;
    auto* counted = scene.Instantiate(t)->GetComponent<Counted>();
    ASSERT_NE(counted, nullptr);
    EXPECT_EQ(counted->Count, 5);
    EXPECT_EQ(counted->Label, "none");
    // The unknown field comes before the known one, so a lookup remembered by position from the
    // last build cannot be used for either.
    t.root.components[0].fields = {{"Colour", 1}, {"Count", 6}};
    EXPECT_THROW(scene.ValidateTemplate(t), eng::TemplateError);
    t.root.components[0].fields = {{"Count", 7}};
    EXPECT_EQ(scene.Instantiate(t)->GetComponent<Counted>()->Count, 7);
}

TEST(Template, ColoursReadFromHexOrNumbersAndRejectAnythingElse) {
    eng::Scene scene;
    // Hex colours take two digits per channel in either case: 80 is 128 and 40 is 64. Without an
    // alpha, in hex or in numbers, the colour is opaque.
    const struct {
        const char* value;
        eng::Color expected;
    } good[] = {
        {R"("#ff8000")", eng::Color::FromBytes(255, 128, 0)},
        {R"("#FF800040")", eng::Color::FromBytes(255, 128, 0, 64)},
        {R"("#0a0B0c")", eng::Color::FromBytes(10, 11, 12)},
        {"[0.5, 0.25, 1]", {0.5f, 0.25f, 1, 1}},
        {"[0.5, 0.25, 1, 0.1]", {0.5f, 0.25f, 1, 0.1f}},
    };
    for (auto& [value, expected] : good) {
        // The joined string is a temporary, alive until the end of this statement; Make has parsed
        // it by then and keeps no pointer to it.
        auto t = Make((std::string(R"({"name": "R", "components": [{"type": "Tinted", "Tint": )") + value + "}]}").c_str());
        eng::Object* root = scene.Instantiate(t);
        EXPECT_EQ(root->GetComponent<Tinted>()->Tint, expected) << value;
    }
    // These cover wrong lengths, a missing #, letters past f at the end, and signs: "#+1+2+3" has
    // the right length, and a number parser that accepts a leading plus would read it as 1, 2, 3.
    for (const char* bad : {R"("#ff80")", R"("ff8000")", R"("#ff80zz")", R"("#12ab5g")", R"("#+1+2+3")", R"("#ff8000f")",
                            "[1, 2]", "12"}) {
        auto t = Make((std::string(R"({"name": "R", "components": [{"type": "Tinted", "Tint": )") + bad + "}]}").c_str());
        EXPECT_THROW(scene.ValidateTemplate(t), eng::TemplateError) << bad;
    }
}

namespace {

std::vector<std::string>& Calls() {
    // A static inside the function is made on first use and outlives the scenes, so components may
    // still log while a scene is being torn down.
    static std::vector<std::string> calls;
    return calls;
}

// Notes each lifecycle call, and throws from the one named in Fails.
class Noted : public eng::Component {
public:
    std::string Name, Fails;
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    static void Describe(eng::Fields<Noted>& f) {
        f.Field("Name", &Noted::Name);
        f.Field("Fails", &Noted::Fails);
    }

private:
    void Note(const std::string& call) {
        // The call is logged before the throw, so a failing call shows in the log too.
        Calls().push_back(call + " " + Name);
        if (call == Fails) throw std::runtime_error(call + " of " + Name + " went wrong");
    }
};
ENG_COMPONENT(Noted)

// Its construction throws: the build itself fails half-way.
class Unbuildable : public eng::Component {
public:
    Unbuildable() { throw std::runtime_error("cannot be made"); }
};
ENG_COMPONENT(Unbuildable)

}  // namespace

TEST(Template, AFailingAwakeIsLeftOutAndTheRestPairsItsCalls) {
    eng::Scene scene;
    Calls().clear();
    // The calls for a and b must come in pairs, while bad gets its awake and nothing more: no
    // enable, start, disable or destroy. The start calls come from Frame, not from Instantiate.
    eng::Object* root = scene.Instantiate(Make(R"({"name": "R", "components": [{"type": "Noted", "Name": "a"}],
        "children": [{"name": "C", "components": [{"type": "Noted", "Name": "bad", "Fails": "awake"},
                                                  {"type": "Noted", "Name": "b"}]}]})"));
    EXPECT_FALSE(scene.Instantiating());
    scene.Frame(1 / 60.0f);
    EXPECT_EQ(root->Find("C")->Components().size(), 1u);  // the failed one is gone
    scene.Destroy(root);
    scene.FlushDestroys();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"awake a", "enable a", "awake bad", "awake b", "enable b", "start a",
                                                 "start b", "disable a", "destroy a", "disable b", "destroy b"}));
}

TEST(Template, AFailingOnDestroyStillTearsDownTheRest) {
    eng::Scene scene;
    Calls().clear();
    eng::Object* root = scene.Instantiate(Make(R"({"name": "R", "components": [
        {"type": "Noted", "Name": "a", "Fails": "destroy"}, {"type": "Noted", "Name": "b"}]})"));
    // Here a throws from OnDestroy first; the log ending in "destroy b" shows that the teardown
    // went on past it.
    scene.Destroy(root);
    scene.FlushDestroys();
    EXPECT_TRUE(scene.Roots().empty());
    EXPECT_EQ(Calls().back(), "destroy b");
}

TEST(Template, ABuildThatThrowsLeavesNothingBehind) {
    eng::Scene scene;
    eng::Object* parent = scene.CreateObject("Parent");
    const auto broken = Make(R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Unbuildable"}]}]})");
    // The failure lies in a grandchild, so R and C may already exist when it happens. Both ways of
    // building are tried, under a parent and as a root; afterwards only Parent may remain.
    EXPECT_THROW(scene.Instantiate(broken, parent), std::runtime_error);
    EXPECT_THROW(scene.Instantiate(broken), std::runtime_error);
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_EQ(scene.Roots().size(), 1u);
    EXPECT_FALSE(scene.Instantiating());
    Calls().clear();
    // The name is assigned after AddComponent has returned, so both calls are logged with nothing
    // behind the space. Had the failed build left the scene in its instantiating state, they would
    // not have come at once.
    scene.CreateObject("Later")->AddComponent<Noted>()->Name = "x";  // wakes at once again
    EXPECT_EQ(Calls(), (std::vector<std::string>{"awake ", "enable "}));
}
