/*
 * Fills the clip list of a state machine and turns the names in its states and transitions into
 * indices. Clips go in through one path that also keeps a running total of their curves, so one
 * flat list can hold the targets of all clips. Linking looks up every name and throws BindError at
 * the first that does not fit.
 */
#include "engine/anim/AnimatorMachine.h"

#include "engine/scene/FieldCodec.h"

namespace eng {

void AnimatorMachine::SetClips(std::vector<AnimationClip> clips) {
    _clips.clear();
    _firstCurve.assign(1, 0);
    for (AnimationClip& clip : clips) AddClip(std::move(clip));
}

// The curves are counted before the move, which may empty the clip. Clips of 3 and 2 curves make
// _firstCurve {0, 3, 5}: the second clip starts at 3 and the last entry is the total.
void AnimatorMachine::AddClip(AnimationClip clip) {
    _firstCurve.push_back(_firstCurve.back() + clip.curves.size());
    _clips.push_back(std::move(clip));
}

int AnimatorMachine::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorMachine::ParameterIndex(std::string_view name) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into _clips, so adding or replacing clips can invalidate it.
const AnimationClip* AnimatorMachine::FindClip(std::string_view name) const {
    for (const AnimationClip& c : _clips)
        if (c.name == name) return &c;
    return nullptr;
}

void AnimatorMachine::LinkStates() {
    for (AnimatorState& s : states) {
        const AnimationClip* clip = FindClip(s.clip);
        if (!s.clip.empty() && !clip) throw BindError("state '" + s.name + "': no clip named '" + s.clip + "'");
        // An empty clip name gives -1, a state without a clip; the subtraction turns the element's
        // address into its position in _clips.
        s.clipIndex = clip ? static_cast<int>(clip - _clips.data()) : -1;
        LinkTransitions(s.transitions, "state '" + s.name + "'");
    }
}

void AnimatorMachine::LinkTransitions(std::vector<AnimatorTransition>& transitions, const std::string& from) {
    for (AnimatorTransition& t : transitions) {
        t.toIndex = StateIndex(t.to);
        if (t.toIndex < 0) throw BindError(from + ": no state named '" + t.to + "'");
        for (AnimatorCondition& c : t.conditions) {
            c.parameterIndex = ParameterIndex(c.parameter);
            if (c.parameterIndex < 0)
                throw BindError(from + " to '" + t.to + "': no parameter named '" + c.parameter + "'");
            const AnimatorParameter& p = parameters[c.parameterIndex];
            bool flagMode = c.mode == AnimConditionMode::If || c.mode == AnimConditionMode::IfNot;
            bool flagParam = p.type == AnimParamType::Bool || p.type == AnimParamType::Trigger;
            // If and IfNot go only with Bool and Trigger, the four comparisons only with Int and
            // Float; Greater on a Bool throws here.
            if (flagMode != flagParam)
                throw BindError(from + " to '" + t.to + "': parameter '" + c.parameter + "' does not fit the mode");
        }
    }
}

void AnimatorMachine::CheckDefaultState() const {
    if (!defaultState.empty() && StateIndex(defaultState) < 0)
        throw BindError("no state named '" + defaultState + "'");
}

void AnimatorMachine::Link() {
    LinkStates();
    LinkAnyState();
    CheckDefaultState();
}

}  // namespace eng
