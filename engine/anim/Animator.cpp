#include "engine/anim/Animator.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/anim/AnimationClipReader.h"
#include "engine/anim/AnimatorReader.h"
#include "engine/scene/ComponentRegistry.h"

namespace eng {

ENG_COMPONENT(Animator)

void Animator::Describe(Fields<Animator>& f) {
    f.Custom("Parameters", &Animator::ReadParameters);
    f.Custom("Clips", &Animator::ReadClips);
    f.Custom("States", &Animator::ReadStates);
    f.Custom("AnyState", &Animator::ReadAnyState);
    f.Custom("DefaultState", &Animator::ReadDefaultState);
    f.Property("Speed", &Animator::SetSpeed);
}

// --- template fields: read now, checked against the tree once it exists -------------------

void Animator::ReadParameters(const nlohmann::json& j, BindContext&) { _parameters = ReadAnimatorParameters(j); }

void Animator::ReadClips(const nlohmann::json& j, BindContext& ctx) {
    _clips = ReadAnimationClips(j, ctx);
    ctx.Defer([this] {
        for (AnimationClip& clip : _clips) clip.Bind(*GetObject());
    });
}

void Animator::ReadStates(const nlohmann::json& j, BindContext& ctx) {
    _states = ReadAnimatorStates(j);
    ctx.Defer([this] {
        for (AnimatorState& s : _states) {
            if (!s.clip.empty() && !FindClip(s.clip))
                throw BindError("state '" + s.name + "': no clip named '" + s.clip + "'");
            LinkTransitions(s.transitions, "state '" + s.name + "'");
        }
    });
}

void Animator::ReadAnyState(const nlohmann::json& j, BindContext& ctx) {
    _anyState = ReadAnimatorTransitions(j);
    ctx.Defer([this] { LinkTransitions(_anyState, "any state"); });
}

void Animator::ReadDefaultState(const nlohmann::json& j, BindContext& ctx) {
    if (!j.is_string()) throw BindError("expected a state name");
    _defaultState = j.get<std::string>();
    ctx.Defer([this] { LinkDefaultState(); });
}

// --- linking ----------------------------------------------------------------------------------

void Animator::Link() {
    for (AnimationClip& clip : _clips) clip.Bind(*GetObject());
    for (AnimatorState& s : _states) {
        const AnimationClip* clip = FindClip(s.clip);
        if (!s.clip.empty() && !clip) throw BindError("state '" + s.name + "': no clip named '" + s.clip + "'");
        s.clipIndex = clip ? static_cast<int>(clip - _clips.data()) : -1;
        LinkTransitions(s.transitions, "state '" + s.name + "'");
    }
    LinkTransitions(_anyState, "any state");
    LinkDefaultState();
    _linked = true;
}

void Animator::LinkTransitions(std::vector<AnimatorTransition>& transitions, const std::string& from) {
    for (AnimatorTransition& t : transitions) {
        t.toIndex = StateIndex(t.to);
        if (t.toIndex < 0) throw BindError(from + ": no state named '" + t.to + "'");
        for (AnimatorCondition& c : t.conditions) {
            const AnimatorParameter* p = FindParameter(c.parameter);
            c.parameterIndex = p ? static_cast<int>(p - _parameters.data()) : -1;
            if (!p) throw BindError(from + " to '" + t.to + "': no parameter named '" + c.parameter + "'");
            bool flagMode = c.mode == AnimConditionMode::If || c.mode == AnimConditionMode::IfNot;
            bool flagParam = p->type == AnimParamType::Bool || p->type == AnimParamType::Trigger;
            if (flagMode != flagParam)
                throw BindError(from + " to '" + t.to + "': parameter '" + c.parameter + "' does not fit the mode");
        }
    }
}

void Animator::LinkDefaultState() {
    if (!_defaultState.empty() && StateIndex(_defaultState) < 0)
        throw BindError("no state named '" + _defaultState + "'");
}

int Animator::StateIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name) return static_cast<int>(i);
    return -1;
}

const AnimationClip* Animator::FindClip(std::string_view name) const {
    for (const AnimationClip& c : _clips)
        if (c.name == name) return &c;
    return nullptr;
}

// --- building in code -------------------------------------------------------------------------

void Animator::AddParameter(std::string name, AnimParamType type, float value) {
    _parameters.push_back({std::move(name), type, value});
    _linked = false;
}

void Animator::AddClip(AnimationClip clip) {
    _clips.push_back(std::move(clip));
    _linked = false;
}

void Animator::AddState(AnimatorState state) {
    _states.push_back(std::move(state));
    _linked = false;
}

void Animator::AddAnyStateTransition(AnimatorTransition transition) {
    _anyState.push_back(std::move(transition));
    _linked = false;
}

// --- parameters -------------------------------------------------------------------------------

AnimatorParameter* Animator::FindParameter(std::string_view name) {
    for (AnimatorParameter& p : _parameters)
        if (p.name == name) return &p;
    return nullptr;
}

const AnimatorParameter* Animator::FindParameter(std::string_view name) const {
    return const_cast<Animator*>(this)->FindParameter(name);
}

// Conditions checked every frame go by the index found when linking, not by name (parameters
// are only ever added at the end); one that a failed link never reached still goes by name.
AnimatorParameter* Animator::ParameterOf(const AnimatorCondition& c) {
    const int i = c.parameterIndex;
    if (i >= 0 && i < static_cast<int>(_parameters.size())) return &_parameters[i];
    return FindParameter(c.parameter);
}

const AnimatorParameter* Animator::ParameterOf(const AnimatorCondition& c) const {
    return const_cast<Animator*>(this)->ParameterOf(c);
}

AnimatorParameter* Animator::Writable(std::string_view name, AnimParamType type) {
    AnimatorParameter* p = FindParameter(name);
    if (!p || p->type != type) {
        spdlog::warn("Animator on '{}': no {} parameter '{}'", GetObject() ? GetObject()->Path() : "",
                     type == AnimParamType::Trigger ? "trigger" : "such", name);
        return nullptr;
    }
    return p;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (auto* p = Writable(name, AnimParamType::Int)) p->value = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (auto* p = Writable(name, AnimParamType::Float)) p->value = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (auto* p = Writable(name, AnimParamType::Bool)) p->value = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    if (auto* p = Writable(name, AnimParamType::Trigger)) p->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (auto* p = Writable(name, AnimParamType::Trigger)) p->value = 0;
}
int Animator::GetInteger(std::string_view name) const {
    auto* p = FindParameter(name);
    return p ? static_cast<int>(std::lround(p->value)) : 0;
}
float Animator::GetFloat(std::string_view name) const {
    auto* p = FindParameter(name);
    return p ? p->value : 0;
}
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
bool Animator::IsTriggerSet(std::string_view name) const {
    auto* p = FindParameter(name);
    return p && p->type == AnimParamType::Trigger && p->value != 0;
}

// --- playing ----------------------------------------------------------------------------------

void Animator::Awake() { Prepare(); }

void Animator::Prepare() {
    try {
        Link();
    } catch (const BindError& e) {
        spdlog::error("Animator on '{}': {}", GetObject()->Path(), e.what());
    }
    _linked = true;  // said once; what did bind keeps working
    if (_current.state < 0 && !_states.empty()) Enter(std::max(0, StateIndex(_defaultState)), 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!_linked) Prepare();
    int index = StateIndex(state);
    if (index < 0) {
        spdlog::warn("Animator on '{}': no state '{}'", GetObject()->Path(), state);
        return;
    }
    const AnimationClip* clip = ClipOf(index);
    Enter(index, clip ? normalizedTime * clip->length : 0);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return _current.state >= 0 ? _states[_current.state].name : none;
}

double Animator::NormalizedTime() const {
    const AnimationClip* clip = ClipOf(_current.state);
    return clip ? clip->NormalizedTime(_current.time) : AnimationClip{}.NormalizedTime(_current.time);
}

void Animator::Enter(int state, double time) {
    _current = {state, time};
    _next = {};
    ++_entered;
}

const AnimationClip* Animator::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(_states.size())) return nullptr;
    int clip = _states[state].clipIndex;
    return clip >= 0 ? &_clips[clip] : nullptr;
}

void Animator::Advance(Playing& p, double step) {
    const double before = p.time;
    p.time += step * _states[p.state].speed;
    const AnimationClip* clip = ClipOf(p.state);
    if (!clip || clip->events.empty()) return;
    const unsigned entered = _entered;
    clip->EventsBetween(before, p.time, clip->loop, [&](const AnimationEvent& e) {
        if (_entered != entered || !IsActiveAndEnabled()) return;  // a handler moved us on
        if (!GetObject()->SendMessage(e.name))
            spdlog::warn("Animator on '{}': no handler for event '{}'", GetObject()->Path(), e.name);
    });
}

bool Animator::ExitTimeReached(const AnimatorTransition& t, double before, double after) const {
    if (!t.hasExitTime) return true;
    const AnimationClip* clip = ClipOf(_current.state);
    if (!(clip && clip->loop && t.exitTime < 1)) return after >= t.exitTime;
    for (double cycle = std::floor(before); cycle <= after; cycle += 1) {
        double at = cycle + t.exitTime;
        if ((before < at && at <= after) || (at == 0 && before == 0)) return true;
    }
    return false;
}

bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameter* p = ParameterOf(c);
        if (!p) return false;
        bool ok = false;
        switch (c.mode) {
        case AnimConditionMode::Greater: ok = p->value > c.threshold; break;
        case AnimConditionMode::Less: ok = p->value < c.threshold; break;
        case AnimConditionMode::Equals: ok = p->value == c.threshold; break;
        case AnimConditionMode::NotEqual: ok = p->value != c.threshold; break;
        case AnimConditionMode::If: ok = p->value != 0; break;
        case AnimConditionMode::IfNot: ok = p->value == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState, double before,
                              double after) {
    for (const AnimatorTransition& t : list) {
        if (t.toIndex < 0) continue;
        if (anyState && t.toIndex == _current.state && !t.canTransitionToSelf) continue;
        if (!ConditionsHold(t) || !ExitTimeReached(t, before, after)) continue;
        Take(t);
        return true;
    }
    return false;
}

void Animator::Take(const AnimatorTransition& t) {
    for (const AnimatorCondition& c : t.conditions)
        if (AnimatorParameter* p = ParameterOf(c); p && p->type == AnimParamType::Trigger) p->value = 0;
    if (t.duration <= 0) {
        ApplyPose();  // the state ran to here: a step over its last keys still shows them
        Enter(t.toIndex, 0);
        return;
    }
    _next = {t.toIndex, 0};
    _fadeElapsed = 0;
    _fadeDuration = t.duration;
}

void Animator::ApplyPose() const {
    if (const AnimationClip* clip = ClipOf(_current.state)) clip->Apply(_current.time, clip->loop);
    if (_next.state < 0) return;
    if (const AnimationClip* clip = ClipOf(_next.state)) clip->Apply(_next.time, clip->loop, Clamp01(_fadeElapsed / _fadeDuration));
}

void Animator::Run(Phase, float deltaTime) {
    if (!IsActiveAndEnabled() || IsDestroyed()) return;
    if (!_linked) Prepare();
    if (_current.state < 0) return;
    const double step = static_cast<double>(deltaTime) * _speed;
    const unsigned entered = _entered;
    const double before = NormalizedTime();
    Advance(_current, step);
    if (_entered != entered) {  // an event handler jumped to another state
        ApplyPose();
        return;
    }
    if (_next.state >= 0) {
        Advance(_next, step);
        _fadeElapsed += static_cast<float>(step);
        if (_next.state >= 0 && _fadeElapsed >= _fadeDuration) Enter(_next.state, _next.time);
    } else {
        const double after = NormalizedTime();
        if (!TryTransitions(_anyState, true, before, after))
            TryTransitions(_states[_current.state].transitions, false, before, after);
    }
    ApplyPose();
}

}  // namespace eng
