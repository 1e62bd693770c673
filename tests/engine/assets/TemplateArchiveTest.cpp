/*
 * Feeds JSON texts to a TemplateArchive, through Add, BeginLoad or LoadFile, then looks templates
 * up by name with Find, turns them into objects with Scene::Instantiate and inspects the resulting
 * components and children. Two small components registered here give the templates numbers, text,
 * references and template pointers to fill. Each test builds its own Fixture, so no template
 * carries over from one to the next. The failure tests read the error text, and most also check
 * which templates the archive holds afterwards.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/assets/TemplateArchive.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "tests/engine/assets/AssetFixtures.h"

namespace {

// A second component type beside AssetTestPart, so that a reference field can demand one
// particular type on the object its path names.
class AssetTestBody : public eng::Component {
public:
    int Armor = 0;
    static void Describe(eng::Fields<AssetTestBody>& f) { f.Field("Armor", &AssetTestBody::Armor); }
};

// Has one field for each kind of value the tests need: number, text, object reference, component
// reference and template pointer. The strings passed to Field are the JSON keys, so renaming one
// here turns that key in the templates below into an unknown field.
class AssetTestPart : public eng::Component {
public:
    int Hp = 0;
    std::string Label;
    // Written in JSON as a path of child names, such as "Arm/Hand", starting at the object that
    // holds the component.
    eng::Ref<eng::Object> Target;
    eng::Ref<AssetTestBody> Body;
    // Written in JSON as a template name. It stays null if the archive has no such template when
    // the object is instantiated.
    const eng::Template* Spawn = nullptr;
    static void Describe(eng::Fields<AssetTestPart>& f) {
        f.Field("Hp", &AssetTestPart::Hp);
        f.Field("Label", &AssetTestPart::Label);
        f.Field("Target", &AssetTestPart::Target);
        f.Field("Body", &AssetTestPart::Body);
        f.Field("Spawn", &AssetTestPart::Spawn);
    }
};

// Registration makes the class name usable as a "type" in JSON; a type that is not registered
// makes its template fail to load.
ENG_COMPONENT(AssetTestBody)
ENG_COMPONENT(AssetTestPart)

const char* const kBase = R"({
  "name": "EnemyBase", "tag": "Enemy", "layer": "Enemy",
  "components": [
    {"type": "AssetTestBody", "Armor": 3},
    {"type": "AssetTestPart", "id": "left", "Hp": 10, "Label": "L"},
    {"type": "AssetTestPart", "id": "right", "Hp": 20, "Label": "R"}
  ],
  "children": [
    {"name": "Head", "position": [0, 50], "components": [{"type": "AssetTestBody", "Armor": 1}]},
    {"name": "Body"}
  ]
})";

// Merged into kBase piece by piece: the part is matched by its type and the id "right", the child
// by the name "Head". "Shield" matches nothing in the base, so it is added after the base's
// children.
const char* const kStrong = R"({
  "extends": "EnemyBase",
  "components": [{"type": "AssetTestPart", "id": "right", "Hp": 99}],
  "children": [
    {"name": "Head", "components": [{"type": "AssetTestBody", "Armor": 5}]},
    {"name": "Shield", "position": [10, 0]}
  ]
})";

// The layer names are set in the constructor, before a test can add templates, because an unknown
// layer name is a load error. "Enemy" is second in the list, which is why objects on it report
// layer 1.
struct Fixture {
    eng::Scene scene{7};
    // Initialised from scene, so it has to be declared after it: members are initialised in the
    // order of declaration.
    eng::TemplateArchive& archive = scene.Get<eng::TemplateArchive>();
    Fixture() { scene.Get<eng::Layers>().SetNames({"Default", "Enemy"}); }
};

// The order is that of the template, so for kBase and its variants index 0 is "left" and index 1
// is "right".
std::vector<AssetTestPart*> Parts(eng::Object* o) { return o->GetComponents<AssetTestPart>(); }

}  // namespace

TEST(TemplateArchive, VariantOverridesOneFieldAddsAChildAndKeepsTheRest) {
    Fixture f;
    // The third text extends a template that itself extends another, so its values have to come
    // through two levels. The folders in the second path play no part in the name EnemyStrong.
    ASSERT_TRUE(f.archive.Add({{"Base.json", kBase},
                               {"Enemies/Strong/EnemyStrong.json", kStrong},
                               {"EnemyStronger.json", R"({"extends": "EnemyStrong", "tag": "Boss"})"}}));
    eng::Object* o = f.scene.Instantiate(*f.archive.Find("EnemyStrong"));
    EXPECT_EQ(o->Name(), "EnemyStrong");
    EXPECT_EQ(o->Tag(), "Enemy");
    EXPECT_EQ(o->Layer(), 1);
    // kStrong overrides the armor of Head only, so the root keeps the base's 3 while Head changes
    // from 1 to 5.
    EXPECT_EQ(o->GetComponent<AssetTestBody>()->Armor, 3);
    ASSERT_EQ(Parts(o).size(), 2u);
    EXPECT_EQ(Parts(o)[0]->Hp, 10);
    EXPECT_EQ(Parts(o)[1]->Hp, 99);
    EXPECT_EQ(Parts(o)[1]->Label, "R") << "unchanged fields of a merged component stay";
    // Two children from the base plus Shield. If Head were added instead of merged, there would be
    // four.
    ASSERT_EQ(o->ChildCount(), 3);
    EXPECT_EQ(o->Child(0)->Name(), "Head");
    // The variant's Head gives no position, so the base's [0, 50] must survive the merge.
    EXPECT_EQ(o->Child(0)->LocalPosition().y, 50);
    EXPECT_EQ(o->Child(0)->GetComponent<AssetTestBody>()->Armor, 5);
    EXPECT_EQ(o->Child(1)->Name(), "Body");
    EXPECT_EQ(o->Child(2)->Name(), "Shield");
    EXPECT_EQ(o->Child(2)->LocalPosition().x, 10);

    eng::Object* base = f.scene.Instantiate(*f.archive.Find("EnemyBase"));
    EXPECT_EQ(Parts(base)[1]->Hp, 20) << "the base is not changed by its variants";
    EXPECT_EQ(base->ChildCount(), 2);

    eng::Object* chained = f.scene.Instantiate(*f.archive.Find("EnemyStronger"));
    EXPECT_EQ(chained->Tag(), "Boss");
    EXPECT_EQ(Parts(chained)[1]->Hp, 99);
    EXPECT_EQ(chained->ChildCount(), 3);
    // EnemyBase was added as Base.json: its "name" key has replaced the file name.
    EXPECT_EQ(f.archive.Names(), (std::vector<std::string>{"EnemyBase", "EnemyStrong", "EnemyStronger"}));
}

TEST(TemplateArchive, ReferencesByPathResolveAfterInstantiate) {
    Fixture f;
    ASSERT_TRUE(f.archive.Add({{"Spear.json", R"({"children": [{"name": "Tip"}]})"},
                               {"Thrower.json", R"({
      "components": [{"type": "AssetTestPart", "Target": "Arm/Hand", "Body": "Torso", "Spawn": "Spear"}],
      "children": [{"name": "Arm", "children": [{"name": "Hand"}]},
                   {"name": "Torso", "components": [{"type": "AssetTestBody", "Armor": 2}]}]
    })"}}));
    // Two copies of one template show that references are bound for each copy. If the bound
    // reference were kept in the template, b would point into a.
    eng::Object* a = f.scene.Instantiate(*f.archive.Find("Thrower"));
    eng::Object* b = f.scene.Instantiate(*f.archive.Find("Thrower"));
    auto* part = a->GetComponent<AssetTestPart>();
    EXPECT_EQ(part->Target.Get(), a->Find("Arm/Hand"));
    ASSERT_TRUE(part->Body);
    // The JSON path names only the object Torso; the field's type then picks the component on it.
    EXPECT_EQ(part->Body.Get(), a->Find("Torso")->GetComponent<AssetTestBody>());
    // The field holds the archive's own template and no copy of it, so comparing pointers is
    // enough.
    EXPECT_EQ(part->Spawn, f.archive.Find("Spear"));
    EXPECT_EQ(b->GetComponent<AssetTestPart>()->Target.Get(), b->Find("Arm/Hand")) << "each copy points into itself";
}

TEST(TemplateArchive, BadTemplatesFailNamingTemplateAndFieldWhileGoodOnesLoad) {
    // Each row pairs the text of Bad.json with fragments the error must contain, so the wording
    // around them may change. A fragment such as "Bad/Arm" is the path of the faulty object,
    // beginning with the template's name.
    const struct {
        const char* json;
        std::vector<const char*> says;
    } cases[] = {
        {R"({"components": [{"type": "AssetTestPart", "Hpp": 3}]})", {"AssetTestPart", "unknown field 'Hpp'"}},
        {R"({"components": [{"type": "AssetTestPart", "Hp": "many"}]})", {"AssetTestPart.Hp", "expected a number"}},
        {R"({"components": [{"type": "AssetTestPart", "Target": "Arm/Nowhere"}], "children": [{"name": "Arm"}]})",
         {"AssetTestPart.Target", "Arm/Nowhere"}},
        {R"({"components": [{"type": "AssetTestPart", "Body": "Arm"}], "children": [{"name": "Arm"}]})",
         {"AssetTestPart.Body", "no AssetTestBody component"}},
        {R"({"components": [{"type": "NoSuchComponent"}]})", {"unknown component type 'NoSuchComponent'"}},
        {R"({"children": [{"name": "Arm", "layer": "Sky"}]})", {"Bad/Arm", "unknown layer 'Sky'"}},
        {R"({"extends": "Nobody"})", {"base template 'Nobody' not found"}},
        {R"({"children": [{"name": "Hat", "extends": "Nobody"}]})", {"Bad/Hat", "no template 'Nobody'"}},
        {R"({"children": [{"extends": 3}]})", {"'extends' must be a template name"}},
        {R"({"children": [{"name": "Me", "extends": "Bad"}]})", {"Bad/Me", "instances in a cycle: Bad -> Bad"}},
        {R"({"children": [{"extends": "Good", "components": [{"type": "AssetTestPart", "Hpp": 1}]}]})",
         {"Bad/Good", "unknown field 'Hpp'"}},
        {R"({"colour": "red"})", {"unknown key 'colour'"}},
        {R"({"components": [)", {"Bad.json", "not valid JSON"}},
        {R"([1, 2])", {"Bad.json", "not a JSON object"}},
    };
    // A new Fixture for each row: Good from the row before would otherwise make the next Good a
    // duplicate name and add an error of its own.
    for (auto& c : cases) {
        Fixture f;
        std::string error;
        // Add returns false as soon as one template fails, yet keeps the others, so false does not
        // mean that nothing was added. Good is "{}", which is a complete template because no key
        // is required.
        EXPECT_FALSE(f.archive.Add({{"Good.json", "{}"}, {"Bad.json", c.json}}, &error)) << c.json;
        // The name comes from the file name here, so it can be reported even when the text is not
        // valid JSON.
        EXPECT_NE(error.find("'Bad'"), std::string::npos) << error;
        for (const char* s : c.says) EXPECT_NE(error.find(s), std::string::npos) << "missing \"" << s << "\" in " << error;
        EXPECT_EQ(f.archive.Find("Bad"), nullptr);
        EXPECT_NE(f.archive.Find("Good"), nullptr);
    }
}

TEST(TemplateArchive, ExtendsCycleIsAnErrorForEveryTemplateInIt) {
    Fixture f;
    std::string error;
    // A, B and C extend each other in a ring, while D stands outside it and must load. The
    // reported chain repeats its first name at the end to show where the ring closes.
    EXPECT_FALSE(f.archive.Add({{"A.json", R"({"extends": "B"})"}, {"B.json", R"({"extends": "C"})"},
                                {"C.json", R"({"extends": "A"})"}, {"D.json", "{}"}},
                               &error));
    EXPECT_NE(error.find("cycle"), std::string::npos) << error;
    EXPECT_NE(error.find("A -> B -> C -> A"), std::string::npos) << error;
    for (const char* n : {"A", "B", "C"}) EXPECT_EQ(f.archive.Find(n), nullptr) << n;
    EXPECT_NE(f.archive.Find("D"), nullptr);
}

TEST(TemplateArchive, NamesComeFromTheFileOrTheNameKeyAndMustBeUnique) {
    Fixture f;
    std::string error;
    // The second text claims through its "name" key the name that the first already has from its
    // file. The later one is refused and the error gives its path, which tells the two apart.
    EXPECT_FALSE(f.archive.Add({{"a/Bg1.json", "{}"}, {"b/Other.json", R"({"name": "Bg1"})"},
                                {"c/File.json", R"({"name": "Named"})"}, {"README.md", "not a template"}},
                               &error));
    EXPECT_NE(error.find("template 'Bg1' (b/Other.json): a template of that name already exists"), std::string::npos)
        << error;
    // The template that had the name first stays in the archive.
    EXPECT_NE(f.archive.Find("Bg1"), nullptr);
    EXPECT_NE(f.archive.Find("Named"), nullptr);
    // A "name" key replaces the file name; the template is not found under both.
    EXPECT_EQ(f.archive.Find("File"), nullptr);
    EXPECT_EQ(f.scene.Instantiate(*f.archive.Find("Named"))->Name(), "Named");
}

TEST(TemplateArchive, LoadsZipAsynchronouslyAndCompletesOnTheMainThreadInTheInputPhase) {
    Fixture f;
    assets_test::TempFolder dir;
    const auto zip = dir.Path() / "templates.zip";
    assets_test::WriteZip(zip, {{"Enemies/EnemyBase.json", kBase}, {"Enemies/Variants/EnemyStrong.json", kStrong}});
    // A default id equals that of no running thread, so the comparison below also fails if the
    // callback never ran.
    std::thread::id doneOn;
    int doneCalls = 0;
    f.archive.BeginLoad(zip, [&] {
        doneOn = std::this_thread::get_id();
        ++doneCalls;
    });
    EXPECT_TRUE(f.archive.IsLoading());
    // Each poll runs a frame, because the finished load is handed over on the main thread within a
    // frame.
    ASSERT_TRUE(assets_test::WaitFor([&] {
        f.scene.Frame(1 / 60.0f);
        return f.archive.IsDone();
    }));
    EXPECT_FALSE(f.archive.Failed()) << f.archive.Error();
    // The callback must run once, not again in later frames.
    EXPECT_EQ(doneCalls, 1);
    EXPECT_EQ(doneOn, std::this_thread::get_id());
    EXPECT_FLOAT_EQ(f.archive.Progress(), 1.0f);
    ASSERT_NE(f.archive.Find("EnemyStrong"), nullptr);
    EXPECT_EQ(Parts(f.scene.Instantiate(*f.archive.Find("EnemyStrong")))[1]->Hp, 99);
}

TEST(TemplateArchive, MissingArchiveFailsWithTheFileNamed) {
    Fixture f;
    assets_test::TempFolder dir;
    bool called = false;
    f.archive.BeginLoad(dir.Path() / "templates.zip", [&] { called = true; });
    ASSERT_TRUE(assets_test::WaitFor([&] {
        f.scene.Frame(1 / 60.0f);
        return f.archive.IsDone();
    }));
    // The callback runs after a failed load too, so a caller has to ask Failed() before counting
    // on the templates.
    EXPECT_TRUE(called);
    EXPECT_TRUE(f.archive.Failed());
    EXPECT_NE(f.archive.Error().find((dir.Path() / "templates.zip").string()), std::string::npos) << f.archive.Error();
}

TEST(TemplateArchive, LooseSceneFileLoadsWithTheSameRulesAndMayExtendArchiveTemplates) {
    Fixture f;
    assets_test::TempFolder dir;
    // The loose file extends this template, so it must be in the archive before LoadFile runs.
    ASSERT_TRUE(f.archive.Add({{"EnemyBase.json", kBase}}));
    const auto file = dir.Write("scenes/Main.json", R"({"extends": "EnemyBase", "tag": "Scene"})");
    const eng::Template* main = f.archive.LoadFile(file);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name, "Main");
    // The file's own "tag" wins over "Enemy" from the base, as it does for a variant inside the
    // archive.
    EXPECT_EQ(f.scene.Instantiate(*main)->Tag(), "Scene");

    std::string error;
    // The Fixture names only "Default" and "Enemy", so this layer is unknown. A failed LoadFile
    // returns null and puts the reason in the optional error string.
    EXPECT_EQ(f.archive.LoadFile(dir.Write("scenes/Bad.json", R"({"layer": "Nowhere"})"), &error), nullptr);
    EXPECT_NE(error.find("unknown layer 'Nowhere'"), std::string::npos) << error;
    EXPECT_EQ(f.archive.LoadFile(dir.Path() / "scenes/Absent.json", &error), nullptr);
    EXPECT_NE(error.find("Absent.json"), std::string::npos) << error;
}

TEST(TemplateArchive, TemplateFieldNamingAnAbsentTemplateIsReportedWhenInstantiated) {
    Fixture f;
    // Checked at load for shape only: the template may live in an archive that loads later.
    ASSERT_TRUE(f.archive.Add({{"Caller.json", R"({"components": [{"type": "AssetTestPart", "Spawn": "Later"}]})"}}));
    eng::Object* o = f.scene.Instantiate(*f.archive.Find("Caller"));
    EXPECT_EQ(o->GetComponent<AssetTestPart>()->Spawn, nullptr);
    // Caller is not added again: its field names the template, and the name is looked up at each
    // Instantiate. The second copy therefore finds what the first could not.
    ASSERT_TRUE(f.archive.Add({{"Later.json", "{}"}}));
    o = f.scene.Instantiate(*f.archive.Find("Caller"));
    EXPECT_EQ(o->GetComponent<AssetTestPart>()->Spawn, f.archive.Find("Later"));
}

TEST(TemplateArchive, ChildInstanceOfAnotherTemplateTakesItsOverridesAndKeepsItsOwnPaths) {
    Fixture f;
    // Target is relative to the helmet, so it holds wherever the helmet is worn.
    const char* helmet = R"({
      "position": [0, 1],
      "components": [{"type": "AssetTestPart", "Hp": 5, "Label": "iron", "Target": "Visor"}],
      "children": [{"name": "Visor", "position": [3, 0]}]
    })";
    // The first child has no name and is called Helmet after its template, which the path
    // "Helmet/Visor" relies on. The second has a name of its own, so it is found as OffHand and
    // not as Shield.
    const char* enemy = R"({
      "components": [{"type": "AssetTestPart", "Target": "Helmet/Visor"}],
      "children": [
        {"extends": "Helmet", "position": [0, 60], "components": [{"type": "AssetTestPart", "Hp": 9}]},
        {"name": "OffHand", "extends": "Shield"}
      ]
    })";
    ASSERT_TRUE(f.archive.Add({{"Enemy.json", enemy},  // before the parts it wears: order does not matter
                               {"Helmet.json", helmet},
                               {"Shield.json", R"({"components": [{"type": "AssetTestBody", "Armor": 4}]})"},
                               {"TowerShield.json", R"({"components": [{"type": "AssetTestBody", "Armor": 8}]})"},
                               {"EnemyGold.json", R"({"extends": "Enemy", "children": [
                                   {"name": "Helmet", "components": [{"type": "AssetTestPart", "Label": "gold"}]},
                                   {"name": "OffHand", "extends": "TowerShield"}]})"}}));

    eng::Object* o = f.scene.Instantiate(*f.archive.Find("Enemy"));
    eng::Object* hat = o->Find("Helmet");
    ASSERT_NE(hat, nullptr) << "an instance without a name takes its template's";
    // The instance's position replaces the template's [0, 1]; adding the two would give 61.
    EXPECT_EQ(hat->LocalPosition(), (eng::Vec3{0, 60, 0}));
    auto* part = hat->GetComponent<AssetTestPart>();
    EXPECT_EQ(part->Hp, 9);
    EXPECT_EQ(part->Label, "iron") << "fields the instance does not override come from the template";
    EXPECT_EQ(part->Target.Get(), hat->Find("Visor")) << "the helmet's own paths start at the helmet";
    // Both references end at the same Visor, one by a path from the enemy and one by a path from
    // the helmet.
    EXPECT_EQ(o->GetComponent<AssetTestPart>()->Target.Get(), hat->Find("Visor"));
    EXPECT_EQ(o->Find("OffHand")->GetComponent<AssetTestBody>()->Armor, 4);

    eng::Object* gold = f.scene.Instantiate(*f.archive.Find("EnemyGold"));
    // Both children of the variant match the base's by name, so they are merged and the count
    // stays at two.
    EXPECT_EQ(gold->ChildCount(), 2);
    EXPECT_EQ(gold->Find("Helmet")->GetComponent<AssetTestPart>()->Label, "gold");
    EXPECT_EQ(gold->Find("Helmet")->GetComponent<AssetTestPart>()->Hp, 9) << "the base's override stays";
    EXPECT_EQ(gold->Find("OffHand")->GetComponent<AssetTestBody>()->Armor, 8) << "a variant may swap what is worn";

    eng::Object* bare = f.scene.Instantiate(*f.archive.Find("Helmet"));
    EXPECT_EQ(bare->GetComponent<AssetTestPart>()->Hp, 5) << "the worn template itself is unchanged";
    EXPECT_EQ(bare->LocalPosition(), (eng::Vec3{0, 1, 0}));
}

TEST(TemplateArchive, InstancesThatMultiplyBeyondReasonAreAnError) {
    Fixture f;
    // Ten of ten of ten of ten of ten: a hundred thousand objects from six small files.
    auto tens = [](const char* part) {
        // Builds a template with ten children, P0 to P9, each an instance of the given part. The
        // separator goes before each child but the first, since JSON allows no trailing comma.
        std::string children;
        for (int i = 0; i < 10; ++i) children += std::string(i ? ", " : "") + R"({"name": "P)" + std::to_string(i) + R"(", "extends": ")" + part + R"("})";
        return R"({"children": [)" + children + "]}";
    };
    std::string error;
    // Counting from the bottom, F is 1 object, E is 1 + 10 = 11, D is 111, C is 1,111, B is 11,111
    // and A is 111,111. The test requires that C loads and A is refused, and leaves open what
    // happens to B.
    EXPECT_FALSE(f.archive.Add({{"A.json", tens("B")}, {"B.json", tens("C")}, {"C.json", tens("D")},
                                {"D.json", tens("E")}, {"E.json", tens("F")}, {"F.json", "{}"}},
                               &error));
    EXPECT_NE(error.find("template 'A'"), std::string::npos) << error;
    EXPECT_NE(error.find("objects in one template"), std::string::npos) << error;
    EXPECT_EQ(f.archive.Find("A"), nullptr);
    ASSERT_NE(f.archive.Find("C"), nullptr) << "a thousand is fine";
    // The path leads from C through instances of D and E to one of F, so the last child is checked
    // at the deepest level.
    EXPECT_NE(f.scene.Instantiate(*f.archive.Find("C"))->Find("P9/P9/P9"), nullptr);
}
