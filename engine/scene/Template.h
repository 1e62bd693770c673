#pragma once
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Math.h"
#include "engine/scene/BuildMemo.h"

namespace eng {

struct ComponentType;
struct FieldInfo;

struct ComponentEntry {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();  // field name -> value
    // What the last build found for `type` and for each field in turn, so that building the
    // same template again searches for nothing. Checked by name before use: an entry changed
    // since is looked up afresh.
    mutable const ComponentType* foundType = nullptr;
    mutable std::vector<const FieldInfo*> foundFields{};
    BuildMemo memo{};
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    std::string layer = "Default";
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentEntry> components;
    std::vector<TemplateNode> children;
    // The template this node is an instance of (a helmet on an enemy), or empty. Paths in the
    // instance's fields start from the instance, as they did in its own template.
    std::string instanceOf;
};

// A ready-made object tree to instantiate. "extends" is resolved by the loader, so a
// Template is always complete: a root that extends a base is merged with it, and a child that
// extends a template is an instance of it, the child's own keys laid over it.
struct Template {
    std::string name;
    TemplateNode root;

    // Promises that no field changes from now on (the archive's templates, handed out const),
    // so that builds may share what they made of the fields (see BuildMemo).
    void Freeze();
};

// The JSON of an instance of template `base` with `overrides` laid over it, or null when there
// is no template of that name.
using InstanceSource = std::function<nlohmann::json(const std::string& base, const nlohmann::json& overrides)>;

// Builds a node tree from template JSON whose root has no "extends" left; children that extend
// a template are taken from `instances`. Throws TemplateError naming the place.
TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& templateName,
                               const InstanceSource& instances = {});

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
