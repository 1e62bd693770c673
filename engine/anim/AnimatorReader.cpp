/*
 * Turns template JSON into the parameter, state and transition structs of an animator, throwing
 * BindError on values it cannot accept. States read their nested transitions through the same
 * function that serves a bare transition list, and those read their conditions in turn. References
 * to states, clips and parameters stay plain names here, with their indices at -1, because the
 * things they name may not have been read yet.
 */
#include "engine/anim/AnimatorReader.h"

#include "engine/anim/AnimJson.h"
#include "engine/scene/FieldCodec.h"

namespace eng {

namespace {

using animjson::AllowKeys;
using animjson::Number;
using animjson::String;

// Looks the name up by exact, case-sensitive match, so "greater" is not "Greater". An unknown name
// throws, with `what` saying which kind of name was expected.
template <class E, std::size_t N>
E ByName(const std::pair<const char*, E> (&names)[N], const std::string& name, const char* what) {
    for (auto& [n, value] : names)
        if (name == n) return value;
    throw BindError(std::string("unknown ") + what + " '" + name + "'");
}

AnimatorCondition ReadCondition(const nlohmann::json& j) {
    static const std::pair<const char*, AnimConditionMode> modes[] = {
        {"Greater", AnimConditionMode::Greater}, {"Less", AnimConditionMode::Less},
        {"Equals", AnimConditionMode::Equals},   {"NotEqual", AnimConditionMode::NotEqual},
        {"If", AnimConditionMode::If},           {"IfNot", AnimConditionMode::IfNot}};
    AllowKeys(j, {"Parameter", "Mode", "Threshold"});
    AnimatorCondition c;
    c.parameter = String(j, "Parameter");
    c.mode = ByName(modes, String(j, "Mode"), "condition mode");
    c.threshold = Number(j, "Threshold", 0);
    return c;
}

AnimatorTransition ReadTransition(const nlohmann::json& j) {
    AllowKeys(j, {"To", "Conditions", "ExitTime", "Duration", "CanTransitionToSelf"});
    AnimatorTransition t;
    t.to = String(j, "To");
    for (const nlohmann::json& c : animjson::List(j, "Conditions")) t.conditions.push_back(ReadCondition(c));
    // Presence of the key decides, not its value: writing "ExitTime": 1 makes the transition wait
    // for the end of the clip, while leaving it out also stores 1 but waits for nothing.
    t.hasExitTime = j.contains("ExitTime");
    t.exitTime = Number(j, "ExitTime", 1);
    t.duration = Number(j, "Duration", 0);
    t.canTransitionToSelf = animjson::Bool(j, "CanTransitionToSelf", false);
    if (t.exitTime < 0 || t.duration < 0) throw BindError("to '" + t.to + "': negative time");
    // With neither, there would be nothing to hold the transition back, so it is refused at load.
    if (t.conditions.empty() && !t.hasExitTime)
        throw BindError("to '" + t.to + "': needs a condition or an exit time");
    return t;
}

}  // namespace

std::vector<AnimatorParameter> ReadAnimatorParameters(const nlohmann::json& j) {
    // Being static, the table can be used inside the lambda below without a capture.
    static const std::pair<const char*, AnimParamType> types[] = {{"Int", AnimParamType::Int},
                                                                  {"Float", AnimParamType::Float},
                                                                  {"Bool", AnimParamType::Bool},
                                                                  {"Trigger", AnimParamType::Trigger}};
    return animjson::NamedList<AnimatorParameter>(j, "parameter", [](const nlohmann::json& p) {
        AllowKeys(p, {"Name", "Type", "Default"});
        AnimatorParameter param{String(p, "Name"), ByName(types, String(p, "Type"), "parameter type"), 0};
        // A default may be a JSON boolean or a number, since every parameter type is stored as a
        // float: true becomes 1, false 0, and a missing default 0.
        if (p.contains("Default"))
            param.value = p["Default"].is_boolean() ? (p["Default"].get<bool>() ? 1.0f : 0.0f)
                                                    : Number(p["Default"], "\"Default\"");
        return param;
    });
}

std::vector<AnimatorTransition> ReadAnimatorTransitions(const nlohmann::json& j) {
    return animjson::IndexedList<AnimatorTransition>(j, "transition", ReadTransition);
}

std::vector<AnimatorState> ReadAnimatorStates(const nlohmann::json& j) {
    return animjson::NamedList<AnimatorState>(j, "state", [](const nlohmann::json& s) {
        AllowKeys(s, {"Name", "Clip", "Speed", "Transitions"});
        AnimatorState state;
        state.name = String(s, "Name");
        // Without "Clip" the name stays empty, which linking accepts as a state that plays
        // nothing.
        if (s.contains("Clip")) state.clip = String(s, "Clip");
        state.speed = Number(s, "Speed", 1);
        state.transitions = ReadAnimatorTransitions(animjson::List(s, "Transitions"));
        return state;
    });
}

}  // namespace eng
