#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorState.h"

namespace eng {

// The part of an animator that every object built from one template shares: parameters with
// their defaults, clips, states and transitions, names linked to indices. Read from the
// template once; never changed once shared. What belongs to one object (parameter values, the
// objects the clips move, the state playing) stays in its Animator.
class AnimatorMachine {
public:
    std::vector<AnimatorParameter> parameters;  // values are the defaults
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;
    std::string defaultState;

    const std::vector<AnimationClip>& Clips() const { return _clips; }
    void SetClips(std::vector<AnimationClip> clips);
    void AddClip(AnimationClip clip);
    // Where the clip's curves start in a list of every clip's curves in turn (an animator's targets).
    std::size_t FirstCurve(int clip) const { return _firstCurve[clip]; }
    std::size_t CurveCount() const { return _firstCurve.back(); }

    int StateIndex(std::string_view name) const;
    int ParameterIndex(std::string_view name) const;
    const AnimationClip* FindClip(std::string_view name) const;

    // Names to indices, each part on its own; each throws BindError at the first name that
    // does not fit (what came before it stays linked).
    void LinkStates();
    void LinkAnyState() { LinkTransitions(anyState, "any state"); }
    void CheckDefaultState() const;
    void Link();

private:
    void LinkTransitions(std::vector<AnimatorTransition>& transitions, const std::string& from);

    std::vector<AnimationClip> _clips;
    std::vector<std::size_t> _firstCurve{0};  // one more than there are clips
};

}  // namespace eng
