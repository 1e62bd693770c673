/*
 * Builds a jointed test body as JSON text, parses it into a template and instantiates it in a
 * scene. Part, Box and Joint return fragments that BodyJson nests into one tree, with the role
 * component pointing at the parts by path. MakeBody then takes the text through BodyTemplate and
 * runs one frame, so tests get a body that has already started.
 */
#include "BodyFixture.h"

#include <nlohmann/json.hpp>

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Clock.h"

namespace body_test {

// Makes the type known by name, since BodyJson asks for "ProbeControl" as text.
ENG_COMPONENT(ProbeControl)

namespace {

// `collider` must not be empty: a comma is written in front of it whatever it holds, and the text
// would no longer parse. `joint` and `children` may be empty and are then left out together with
// their commas.
std::string Part(const std::string& name, float x, float y, const std::string& collider, const std::string& joint,
                 const std::string& children = "") {
    std::string s = R"({"name": ")" + name + R"(", "tag": "Person", "position": [)" + std::to_string(x) + ", " +
                    std::to_string(y) + R"(], "components": [)" + R"({"type": "RigidBody2D"}, )" + collider;
    if (!joint.empty()) s += ", " + joint;
    s += "]";
    if (!children.empty()) s += R"(, "children": [)" + children + "]";
    return s + "}";
}

std::string Box(float w, float h) {
    return R"({"type": "Collider2D", "Shape": "Box", "Size": [)" + std::to_string(w) + ", " + std::to_string(h) + "]}";
}

// The anchors fit together when read in the part's own space. The head stands at y 80 with its
// anchor at -30, which gives 50, the top edge of the 100 high Body; a leg at -90 with its anchor
// at 40 gives -50, the bottom edge.
std::string Joint(const std::string& to, float ax, float ay) {
    return R"({"type": "HingeJoint2D", "ConnectedBody": ")" + to + R"(", "Anchor": [)" + std::to_string(ax) + ", " +
           std::to_string(ay) + R"(], "UseLimits": true, "LowerAngle": -30, "UpperAngle": 30})";
}

}  // namespace

std::string BodyJson(const std::string& roleType, const std::string& roleFields) {
    const std::string faces = R"({"name": "FaceNormal", "components": [{"type": "SpriteRenderer"}]},
        {"name": "FaceHit", "components": [{"type": "SpriteRenderer"}]},
        {"name": "FaceDead", "components": [{"type": "SpriteRenderer"}]},
        {"name": "FaceVertigo", "components": [{"type": "SpriteRenderer"}]},
        {"name": "BloodHead"})";
    const std::string weapon = R"({"name": "Weapon", "position": [30, 0],
        "components": [{"type": "RigidBody2D"}, {"type": "Collider2D", "Shape": "Box", "Size": [120, 6], "IsTrigger": true}],
        "children": [{"name": "Line"}]})";
    const std::string upper = R"({"name": "Upper", "position": [0, 30], "children": [)" +
                              Part("ArmFront", 20, 0, Box(50, 14), Joint("Body", -20, 0), weapon) + ", " +
                              Part("ArmBack", -20, 0, Box(50, 14), Joint("Body", 20, 0)) + "]}";
    const std::string body = Part("Body", 0, 0, Box(60, 100), "", upper + ", " +
                                  Part("Head", 0, 80, R"({"type": "Collider2D", "Shape": "Circle", "Radius": 30})",
                                       Joint("Body", 0, -30), faces));
    // Paths start below Role: the legs are its direct children, while the arms hang under
    // Body/Upper. A part that is renamed or moved needs its path changed here too. The arrays are
    // ordered lists, and the order of the bodies is not that of the joints.
    std::string role = R"({"type": ")" + roleType + R"(", "EnemyType": "Caster", "UpperTrans": "Body/Upper",
        "WeaponTrans": "Body/Upper/ArmFront/Weapon",
        "Rigidbody2DArray": ["Body/Head", "Body", "LegFront", "Body/Upper/ArmFront", "LegBack", "Body/Upper/ArmBack"],
        "HingeJoint2DArray": ["Body/Head", "Body/Upper/ArmFront", "Body/Upper/ArmBack", "LegFront", "LegBack"],
        "FaceSrArray": ["Body/Head/FaceNormal", "Body/Head/FaceHit", "Body/Head/FaceDead", "Body/Head/FaceVertigo"])";
    // The text goes in as it is, so it must be bare members such as "IsBoss": true, with no braces
    // and no comma at either end.
    if (!roleFields.empty()) role += ", " + roleFields;
    role += "}";
    return R"({"name": "Role", "components": [)" + role + R"(, {"type": "ProbeControl"}], "children": [)" + body + ", " +
           Part("LegFront", 12, -90, Box(20, 80), Joint("Body", 0, 40)) + ", " +
           Part("LegBack", -12, -90, Box(20, 80), Joint("Body", 0, 40)) + "]}";
}

eng::Template BodyTemplate(const std::string& json) {
    eng::Template t;
    t.name = "Body";
    t.root = eng::ParseTemplateNode(nlohmann::json::parse(json), "Body");
    return t;
}

eng::Object* MakeBody(eng::Scene& scene, const std::string& json) {
    eng::Object* root = scene.Instantiate(BodyTemplate(json));
    Frames(scene, 1);
    return root;
}

void Frames(eng::Scene& scene, int count) {
    // Each frame lasts exactly one fixed step, so tests can turn a number of frames into game
    // time.
    for (int i = 0; i < count; ++i) scene.Frame(eng::Clock::kFixedDeltaTime);
}

}  // namespace body_test
