/*
 * Turns template JSON into a TemplateNode tree, stopping with a TemplateError that names the
 * object's path at the first thing it does not accept. ParseTemplateNode sets up one NodeParser;
 * its Parse reads an object and recurses into the children. A child with "extends" goes through
 * Instance, which asks the InstanceSource for merged JSON and hands that back to Parse. The whole
 * recursion shares the parser's stack of open templates, which stops cycles, and its object count,
 * which bounds the total size. Freezing is a separate walk over a finished tree.
 */
#include "engine/scene/Template.h"

#include <algorithm>

namespace eng {

namespace {

// Two numbers leave z at 0: [3, 4] gives (3, 4, 0). That suits a position or rotation; Parse
// corrects it for a scale.
Vec3 ReadVec3(const nlohmann::json& j, const std::string& where) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw TemplateError(where + ": expected [x, y] or [x, y, z]");
    for (auto& v : j)
        if (!v.is_number()) throw TemplateError(where + ": expected numbers");
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                 "components", "children"};

// Instances of instances multiply: a few templates of ten parts each could ask for millions.
constexpr int kMaxObjects = 20000;

struct NodeParser {
    const std::string& tmpl;
    const InstanceSource& instances;
    std::vector<std::string> open;  // templates being instanced, outermost first
    // Counts over the whole tree, instances included, and never goes down.
    int objects = 0;

    TemplateNode Parse(const nlohmann::json& j, const std::string& path);
    TemplateNode Instance(const nlohmann::json& j, const std::string& path, const std::string& where);
};

// A label for error paths only. It runs before the child has been checked, so it must cope with a
// value that is no object or has a name that is no string.
std::string ChildName(const nlohmann::json& c) {
    for (const char* key : {"name", "extends"})
        if (c.is_object() && c.contains(key) && c[key].is_string()) return c[key].get<std::string>();
    return "?";
}

TemplateNode NodeParser::Instance(const nlohmann::json& j, const std::string& path, const std::string& where) {
    if (!j["extends"].is_string()) throw TemplateError(where + ": 'extends' must be a template name");
    const std::string base = j["extends"].get<std::string>();
    // Checked before the source is asked, so a cycle ends here and not in endless recursion. If A
    // holds an instance of B and B one of A, `open` is {A, B} when A comes up again, and the
    // message reads "A -> B -> A".
    if (std::find(open.begin(), open.end(), base) != open.end()) {
        std::string cycle;
        for (auto& name : open) cycle += name + " -> ";
        throw TemplateError(where + ": instances in a cycle: " + cycle + base);
    }
    // Calling an empty std::function would throw bad_function_call, so having no source counts as
    // having no such template.
    nlohmann::json merged = instances ? instances(base, j) : nlohmann::json();
    if (merged.is_null()) throw TemplateError(where + ": no template '" + base + "' to make an instance of");
    open.push_back(base);
    // The path stays that of the outer tree, so an error inside the instance names where it sits
    // there. When Parse throws, the pop is skipped, which does no harm: the exception ends the
    // whole parse.
    TemplateNode node = Parse(merged, path);
    open.pop_back();
    node.instanceOf = base;
    return node;
}

TemplateNode NodeParser::Parse(const nlohmann::json& j, const std::string& path) {
    const std::string where = "template '" + tmpl + "', object '" + path + "'";
    if (!j.is_object()) throw TemplateError(where + ": expected an object");
    // Counted on entry: object 20001 throws before its own children are read.
    if (++objects > kMaxObjects)
        throw TemplateError(where + ": more than " + std::to_string(kMaxObjects) + " objects in one template");
    for (auto& [key, value] : j.items()) {
        bool known = false;
        // A misspelt key is an error instead of being silently dropped. "extends" is not in the
        // list either, so merged JSON must no longer carry it.
        for (const char* k : kNodeKeys) known = known || key == k;
        if (!known) throw TemplateError(where + ": unknown key '" + key + "'");
    }
    TemplateNode node;
    // An absent key leaves the node's default, such as "Untagged" for the tag.
    auto str = [&](const char* key, std::string& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_string()) throw TemplateError(where + ": '" + key + "' must be a string");
        out = j[key].get<std::string>();
    };
    str("name", node.name);
    str("tag", node.tag);
    str("layer", node.layer);
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) throw TemplateError(where + ": 'active' must be true or false");
        node.active = j["active"].get<bool>();
    }
    if (j.contains("position")) node.position = ReadVec3(j["position"], where + ", position");
    if (j.contains("rotation")) node.rotation = ReadVec3(j["rotation"], where + ", rotation");
    if (j.contains("scale")) node.scale = ReadVec3(j["scale"], where + ", scale");
    // ReadVec3 filled the missing z with 0, which would flatten the object: [2, 3] must become (2,
    // 3, 1).
    if (j.contains("scale") && j["scale"].size() == 2) node.scale.z = 1;
    if (j.contains("components")) {
        if (!j["components"].is_array()) throw TemplateError(where + ": 'components' must be a list");
        for (auto& c : j["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw TemplateError(where + ": every component needs a \"type\"");
            ComponentEntry entry;
            entry.type = c["type"].get<std::string>();
            // The values are copied unchecked; only the type's presence is verified here. "id" is
            // not passed on as a field.
            for (auto& [key, value] : c.items())
                if (key != "type" && key != "id") entry.fields[key] = value;
            node.components.push_back(std::move(entry));
        }
    }
    if (j.contains("children")) {
        if (!j["children"].is_array()) throw TemplateError(where + ": 'children' must be a list");
        for (auto& c : j["children"]) {
            const std::string childPath = path + "/" + ChildName(c);
            if (c.is_object() && c.contains("extends"))
                node.children.push_back(Instance(c, childPath, "template '" + tmpl + "', object '" + childPath + "'"));
            else
                node.children.push_back(Parse(c, childPath));
        }
    }
    return node;
}

// Instances are ordinary children by now, so the walk reaches their components too.
void FreezeNode(TemplateNode& node) {
    for (ComponentEntry& entry : node.components) entry.memo.Freeze();
    for (TemplateNode& child : node.children) FreezeNode(child);
}

}  // namespace

void Template::Freeze() { FreezeNode(root); }

TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& templateName,
                               const InstanceSource& instances) {
    const std::string where = "template '" + templateName + "'";
    // Parse would refuse the key as unknown anyway; this says more plainly that the root was not
    // merged with its base first.
    if (j.is_object() && j.contains("extends")) throw TemplateError(where + ": 'extends' was not resolved");
    // The stack starts with the template itself, so a child that extends its own template is found
    // to be a cycle at once.
    NodeParser parser{templateName, instances, {templateName}};
    return parser.Parse(j, templateName);
}

}  // namespace eng
