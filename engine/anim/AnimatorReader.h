#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorState.h"

namespace eng {

// Template JSON of an animator's state machine; each throws BindError at the first bad value.
//   "Parameters": [{"Name": "idle", "Type": "Int", "Default": 0}, {"Name": "attack", "Type": "Trigger"}]
//   "States": [{"Name": "Idle", "Clip": "Idle", "Speed": 1, "Transitions": [...]}]
//   a transition: {"To": "Attack", "Conditions": [{"Parameter": "attack", "Mode": "If"}],
//                  "ExitTime": 0.9, "Duration": 0, "CanTransitionToSelf": false}
//   condition modes: Greater, Less, Equals, NotEqual (with "Threshold"), If, IfNot.
std::vector<AnimatorParameter> ReadAnimatorParameters(const nlohmann::json& j);
std::vector<AnimatorState> ReadAnimatorStates(const nlohmann::json& j);
std::vector<AnimatorTransition> ReadAnimatorTransitions(const nlohmann::json& j);

}  // namespace eng
