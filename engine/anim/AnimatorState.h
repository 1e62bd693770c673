#pragma once
#include <string>
#include <vector>

namespace eng {

enum class AnimParamType { Int, Float, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimParamType type = AnimParamType::Int;
    float value = 0;  // ints, bools and triggers too (0 or 1)
};

enum class AnimConditionMode { Greater, Less, Equals, NotEqual, If, IfNot };

struct AnimatorCondition {
    std::string parameter;
    AnimConditionMode mode = AnimConditionMode::If;
    float threshold = 0;
    int parameterIndex = -1;  // bound by the animator
};

// Leaves the current state for `to` when every condition holds and, with an exit time, once
// play has reached that fraction of the clip (each cycle, for a looping clip and a fraction below 1).
struct AnimatorTransition {
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      // normalised
    float duration = 0;      // seconds of cross-fade; 0 snaps
    bool canTransitionToSelf = false;  // for any-state transitions
    int toIndex = -1;        // bound by the animator
};

struct AnimatorState {
    std::string name;
    std::string clip;  // empty: a state that animates nothing
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
    int clipIndex = -1;  // bound by the animator
};

}  // namespace eng
