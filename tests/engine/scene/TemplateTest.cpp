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
    void Awake() override { awokeWithTarget = static_cast<bool>(Target); }
    static void Describe(eng::Fields<Holder>& f) {
        f.Field("Count", &Holder::Count);
        f.Field("Target", &Holder::Target);
    }
};
ENG_COMPONENT(Holder)

eng::Template Make(const char* json) {
    eng::Template t;
    t.name = "T";
    t.root = eng::ParseTemplateNode(nlohmann::json::parse(json), "T");
    return t;
}

}  // namespace

TEST(Template, ReferencesResolveFromRootOrRelativeBeforeAwake) {
    eng::Scene scene;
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
    const char* cases[][2] = {
        {R"({"name": "R", "components": [{"type": "Holder", "Count": "three"}]})", "Holder.Count"},
        {R"({"name": "R", "components": [{"type": "Holder", "Target": "Nope"}]})", "Holder.Target"},
        {R"({"name": "R", "components": [{"type": "Holder", "Colour": 1}]})", "unknown field 'Colour'"},
        {R"({"name": "R", "components": [{"type": "Nobody"}]})", "unknown component type 'Nobody'"},
    };
    for (auto& [json, expected] : cases) {
        try {
            scene.ValidateTemplate(Make(json));
            ADD_FAILURE() << "no error for " << json;
        } catch (const eng::TemplateError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("template 'T'"), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(scene.Roots().empty());
}
