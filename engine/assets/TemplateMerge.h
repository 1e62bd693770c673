#pragma once
#include <nlohmann/json.hpp>

namespace eng {

// A variant laid over its base template: values are replaced, objects merged key by key,
// "components" matched by "type" (and "id" when two share a type) and "children" by "name"
// (an instance without one by the template it extends), at any depth; unmatched entries are
// appended. The root's "extends" is not carried over; a child's is.
nlohmann::json MergeTemplateJson(nlohmann::json base, const nlohmann::json& variant);

}  // namespace eng
