#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Math.h"

namespace eng {

struct ComponentSpec {
    std::string type;
    nlohmann::json fields = nlohmann::json::object();  // field name -> value
};

struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    std::string layer = "Default";
    bool active = true;
    Vec3 position{};
    Vec3 rotation{};
    Vec3 scale{1, 1, 1};
    std::vector<ComponentSpec> components;
    std::vector<TemplateNode> children;
};

// A ready-made object tree to instantiate. "extends" is resolved by the loader, so a
// Template is always complete.
struct Template {
    std::string name;
    TemplateNode root;
};

// Builds a node tree from resolved template JSON; throws TemplateError naming the place.
TemplateNode ParseTemplateNode(const nlohmann::json& j, const std::string& templateName);

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
