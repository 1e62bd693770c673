#pragma once
#include <nlohmann/json.hpp>

namespace eng {

// A variant laid over its base template: values are replaced, objects merged key by key,
// "components" matched by "type" (and "id" when two share a type) and "children" by "name",
// at any depth; unmatched entries are appended. "extends" itself is not carried over.
nlohmann::json MergeTemplateJson(nlohmann::json base, const nlohmann::json& variant);

}  // namespace eng
