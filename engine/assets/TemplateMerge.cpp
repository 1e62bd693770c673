/*
 * Lays one template's JSON over another's. MergeNode walks the keys of a node and sends its two
 * lists through MergeList, which pairs entries by a key and merges each pair; children come back
 * to MergeNode, so nesting can go to any depth. Other values go to MergeValue.
 */
#include "engine/assets/TemplateMerge.h"

#include <optional>
#include <string>

namespace eng {

namespace {

using json = nlohmann::json;

// Arrays are replaced whole. {"pos": {"x": 1, "y": 2}} under {"pos": {"x": 5}} becomes {"pos":
// {"x": 5, "y": 2}}. A null replaces the old value and does not remove the key.
void MergeValue(json& into, const json& over) {
    if (!into.is_object() || !over.is_object()) {
        into = over;
        return;
    }
    for (auto& [key, value] : over.items()) {
        if (into.contains(key))
            MergeValue(into[key], value);
        else
            into[key] = value;
    }
}

std::optional<std::string> ComponentKey(const json& c) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) return std::nullopt;
    std::string key = c["type"].get<std::string>();
    // A component with an "id" never matches one without: "Collider#2" and "Collider" are
    // different keys.
    if (c.contains("id")) key += "#" + (c["id"].is_string() ? c["id"].get<std::string>() : c["id"].dump());
    return key;
}

// An instance without a name of its own takes its template's.
std::optional<std::string> ChildKey(const json& c) {
    // "name" is tried first, so a named instance is not matched by the template it extends.
    for (const char* key : {"name", "extends"})
        if (c.is_object() && c.contains(key) && c[key].is_string()) return c[key].get<std::string>();
    return std::nullopt;
}

void MergeNode(json& into, const json& over, bool root);
// Fixes `root` to false, which lets a child's "extends" be merged like any other value.
void MergeChild(json& into, const json& over) { MergeNode(into, over, false); }

template <class KeyOf, class Merge>
void MergeList(json& into, const json& over, KeyOf keyOf, Merge merge) {
    for (const json& item : over) {
        // An item without a key matches nothing and is appended.
        std::optional<std::string> key = keyOf(item);
        json* match = nullptr;
        for (json& existing : into)
            if (key && keyOf(existing) == key) {
                match = &existing;
                break;
            }
        if (match)
            merge(*match, item);
        else
            into.push_back(item);
    }
}

// A root's "extends" is the one being resolved; a child's says which template it is an instance
// of, and a variant may swap it.
void MergeNode(json& into, const json& over, bool root) {
    if (!into.is_object() || !over.is_object()) {
        into = over;
        return;
    }
    for (auto& [key, value] : over.items()) {
        if (key == "extends" && root) continue;
        // Lists are matched entry by entry only when both sides hold arrays; otherwise the
        // variant's value is taken as it is.
        const bool list = (key == "components" || key == "children") && value.is_array() && into.contains(key) &&
                          into[key].is_array();
        if (list && key == "components")
            MergeList(into[key], value, ComponentKey, MergeValue);
        else if (list)
            MergeList(into[key], value, ChildKey, MergeChild);
        else if (into.contains(key) && key != "components" && key != "children")
            MergeValue(into[key], value);
        else
            into[key] = value;
    }
}

}  // namespace

json MergeTemplateJson(json base, const json& variant) {
    // MergeNode skips only the variant's "extends", so one left in the base would reach the
    // result.
    if (base.is_object()) base.erase("extends");
    MergeNode(base, variant, true);
    return base;
}

}  // namespace eng
