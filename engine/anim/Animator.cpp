/*
 * Plays a state machine of clips on the objects below its own. The machine (parameters, states,
 * clips) is read-only and may be shared by all animators built from one template entry, while
 * parameter values, targets and play position belong to each animator. Reading or building in code
 * goes through Edit, which makes a private copy and marks it unlinked; Prepare then binds objects,
 * links names and enters the first state. Each frame, Run advances time, fires events, tries
 * transitions and writes the pose, in that order.
 */
#include "engine/anim/Animator.h"

#include <spdlog/spdlog.h>

#include <cmath>

#include "engine/anim/AnimationClipReader.h"
#include "engine/anim/AnimatorReader.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

namespace eng {

ENG_COMPONENT(Animator)

namespace {

// Its address serves as the memo key; the value is not used.
const char kMemoKind = 0;  // marks the machines animators keep on a template's entries

// One empty machine serves every new animator, so `_machine` is never null and Edit has something
// to copy.
std::shared_ptr<const AnimatorMachine> EmptyMachine() {
    static const auto empty = std::make_shared<const AnimatorMachine>();
    return empty;
}

std::vector<float> Defaults(const AnimatorMachine& m) {
    std::vector<float> values;
    values.reserve(m.parameters.size());
    for (const AnimatorParameter& p : m.parameters) values.push_back(p.value);
    return values;
}

}  // namespace

Animator::Animator() : _machine(EmptyMachine()) {}

void Animator::Describe(Fields<Animator>& f) {
    f.Custom("Parameters", &Animator::ReadParameters);
    f.Custom("Clips", &Animator::ReadClips);
    f.Custom("States", &Animator::ReadStates);
    f.Custom("AnyState", &Animator::ReadAnyState);
    f.Custom("DefaultState", &Animator::ReadDefaultState);
    f.Property("Speed", &Animator::SetSpeed);
}

// --- template fields: read now, checked against the tree once it exists -------------------
// The first build of a template reads the parts and keeps the machine on its entry; later
// builds take that machine and only find their own objects for the clips.

bool Animator::TakeShared(BindContext& ctx) {
    // Asked once, and the answer holds for all parts: an animator takes the whole machine from the
    // memo or reads every part itself, never a mix of the two.
    if (_sharedAsked) return _fromShared;
    _sharedAsked = true;
    const ComponentEntry* entry = ctx.CurrentEntry();
    auto shared = entry && entry->memo.Frozen() ? entry->memo.Find(&kMemoKind, ctx.AssetsKey()) : nullptr;
    if (!shared) return false;
    _machine = std::static_pointer_cast<const AnimatorMachine>(shared);
    _own.reset();
    // Values go by parameter index, so they must be refilled whenever the machine is replaced.
    _values = Defaults(*_machine);
    _linked = false;
    _bound = false;
    _fromShared = true;
    return true;
}

template <class F>
void Animator::ReadPart(BindContext& ctx, F read) {
    // Whichever part is read first queues the sharing, so it happens once for the whole animator.
    if (!_shareQueued && ctx.CurrentEntry() && ctx.CurrentEntry()->memo.Frozen()) {
        _shareQueued = true;
        const ComponentEntry* entry = ctx.CurrentEntry();
        const std::uint64_t assets = ctx.AssetsKey();
        ctx.Defer([this, entry, assets] { Share(*entry, assets); });
    }
    try {
        read(Edit());
    } catch (...) {
        // One failed part bars the machine from being shared, so later builds read the template
        // again and report the error themselves.
        _readFailed = true;
        throw;
    }
}

// Runs once the whole tree is read: a machine whose parts all read and link is the template's
// from now on, and no longer this animator's to change.
void Animator::Share(const ComponentEntry& entry, std::uint64_t assets) {
    if (_readFailed || !_own) return;
    try {
        _own->Link();
    } catch (const BindError&) {
        return;  // told by the parts' own checks
    }
    entry.memo.Keep(&kMemoKind, assets, _own);
    // `_machine` still holds the same machine. With `_own` empty, a later Edit makes a copy
    // instead of changing the one other animators use.
    _own.reset();
}

void Animator::ReadParameters(const nlohmann::json& j, BindContext& ctx) {
    if (TakeShared(ctx)) return;
    ReadPart(ctx, [&](AnimatorMachine& m) { m.parameters = ReadAnimatorParameters(j); });
    _values = Defaults(*_machine);
}

void Animator::ReadClips(const nlohmann::json& j, BindContext& ctx) {
    if (!TakeShared(ctx)) ReadPart(ctx, [&](AnimatorMachine& m) { m.SetClips(ReadAnimationClips(j, ctx)); });
    // Targets are this animator's own objects, so they are looked up even when the clips are
    // shared. The lookup is deferred because the objects below may not exist yet.
    _bound = false;
    ctx.Defer([this] { BindTargets(); });
}

// A machine shared by then was linked whole before it was: nothing is left to tell.
void Animator::ReadStates(const nlohmann::json& j, BindContext& ctx) {
    if (TakeShared(ctx)) return;
    ReadPart(ctx, [&](AnimatorMachine& m) { m.states = ReadAnimatorStates(j); });
    ctx.Defer([this] {
        if (_own) _own->LinkStates();
    });
}

void Animator::ReadAnyState(const nlohmann::json& j, BindContext& ctx) {
    if (TakeShared(ctx)) return;
    ReadPart(ctx, [&](AnimatorMachine& m) { m.anyState = ReadAnimatorTransitions(j); });
    ctx.Defer([this] {
        if (_own) _own->LinkAnyState();
    });
}

void Animator::ReadDefaultState(const nlohmann::json& j, BindContext& ctx) {
    if (TakeShared(ctx)) return;
    ReadPart(ctx, [&](AnimatorMachine& m) {
        if (!j.is_string()) throw BindError("expected a state name");
        m.defaultState = j.get<std::string>();
    });
    // Goes through `_machine`, which is valid whether or not the machine has been shared by then.
    ctx.Defer([this] { _machine->CheckDefaultState(); });
}

// --- linking ----------------------------------------------------------------------------------

AnimatorMachine& Animator::Edit() {
    // Copies on the first change only; later edits work on the same private copy. Clearing
    // `_linked` makes the next Run or Play call Prepare, so indices are found again after a
    // change.
    if (!_own) {
        _own = std::make_shared<AnimatorMachine>(*_machine);
        _machine = _own;
    }
    _linked = false;
    return *_own;
}

void Animator::BindTargets() {
    // Stays false if a Bind throws, so Prepare tries again and logs the error. Targets found
    // before the throw are kept.
    _bound = false;
    _targets.assign(_machine->CurveCount(), {});
    const std::vector<AnimationClip>& clips = _machine->Clips();
    // All clips share one flat target list, each using its own stretch from FirstCurve on;
    // ApplyClip cuts out the same stretch when playing.
    for (std::size_t i = 0; i < clips.size(); ++i)
        clips[i].Bind(*GetObject(), std::span(_targets).subspan(_machine->FirstCurve(static_cast<int>(i)), clips[i].curves.size()));
    _bound = true;
}

// --- building in code -------------------------------------------------------------------------

void Animator::AddParameter(std::string name, AnimParamType type, float value) {
    Edit().parameters.push_back({std::move(name), type, value});
    // Appended in step with the machine's parameters, as both are read with the same index.
    _values.push_back(value);
}

void Animator::AddClip(AnimationClip clip) {
    Edit().AddClip(std::move(clip));
    _bound = false;
}

void Animator::AddState(AnimatorState state) { Edit().states.push_back(std::move(state)); }

void Animator::AddAnyStateTransition(AnimatorTransition transition) { Edit().anyState.push_back(std::move(transition)); }

// --- parameters -------------------------------------------------------------------------------

// Conditions checked every frame go by the index found when linking, not by name (parameters
// are only ever added at the end); one that a failed link never reached still goes by name.
int Animator::ParameterOf(const AnimatorCondition& c) const {
    const int i = c.parameterIndex;
    if (i >= 0 && i < static_cast<int>(_values.size())) return i;
    return _machine->ParameterIndex(c.parameter);
}

int Animator::Writable(std::string_view name, AnimParamType type) {
    const int i = _machine->ParameterIndex(name);
    // A wrong type counts as a missing parameter: SetBool on a trigger warns and changes nothing.
    if (i < 0 || _machine->parameters[i].type != type) {
        spdlog::warn("Animator on '{}': no {} parameter '{}'", GetObject() ? GetObject()->Path() : "",
                     type == AnimParamType::Trigger ? "trigger" : "such", name);
        return -1;
    }
    return i;
}

float Animator::ValueOf(std::string_view name) const {
    const int i = _machine->ParameterIndex(name);
    return i >= 0 ? _values[i] : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Writable(name, AnimParamType::Int); i >= 0) _values[i] = static_cast<float>(value);
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Writable(name, AnimParamType::Float); i >= 0) _values[i] = value;
}
void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Writable(name, AnimParamType::Bool); i >= 0) _values[i] = value ? 1.0f : 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Writable(name, AnimParamType::Trigger); i >= 0) _values[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Writable(name, AnimParamType::Trigger); i >= 0) _values[i] = 0;
}
// Works on a parameter of any type and rounds to the nearest whole number, so a float of 1.6 gives
// 2. An unknown name gives 0.
int Animator::GetInteger(std::string_view name) const { return static_cast<int>(std::lround(ValueOf(name))); }
float Animator::GetFloat(std::string_view name) const { return ValueOf(name); }
bool Animator::GetBool(std::string_view name) const { return GetFloat(name) != 0; }
bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = _machine->ParameterIndex(name);
    return i >= 0 && _machine->parameters[i].type == AnimParamType::Trigger && _values[i] != 0;
}

// --- playing ----------------------------------------------------------------------------------

void Animator::Awake() { Prepare(); }

void Animator::Prepare() {
    auto report = [this](auto&& step) {
        try {
            step();
        } catch (const BindError& e) {
            spdlog::error("Animator on '{}': {}", GetObject()->Path(), e.what());
        }
    };
    // The objects first, then the names, each on its own: what did bind keeps working.
    if (!_bound) report([this] { BindTargets(); });
    if (_own) report([this] { _own->Link(); });
    // Set even after a failure, so a broken animator logs its errors once and not every frame. The
    // next Edit clears it again.
    _linked = true;  // said once
    // An unknown default name gives -1, which max turns into the first state. A state that is
    // already playing is left alone.
    if (_current.state < 0 && !_machine->states.empty()) Enter(std::max(0, StateIndex(_machine->defaultState)), 0);
}

void Animator::Play(std::string_view state, float normalizedTime) {
    if (!_linked) Prepare();
    int index = StateIndex(state);
    if (index < 0) {
        spdlog::warn("Animator on '{}': no state '{}'", GetObject()->Path(), state);
        return;
    }
    const AnimationClip* clip = ClipOf(index);
    // Converts a share of the clip into seconds: 0.5 of a 2 second clip starts at 1. A state
    // without a clip starts at 0.
    Enter(index, clip ? normalizedTime * clip->length : 0);
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    return _current.state >= 0 ? _machine->states[_current.state].name : none;
}

double Animator::NormalizedTime() const {
    const AnimationClip* clip = ClipOf(_current.state);
    // A state without a clip is treated as one of zero length: 0 until time moves, then 1. An exit
    // time of up to 1 is thus met on its first step.
    return clip ? clip->NormalizedTime(_current.time) : AnimationClip{}.NormalizedTime(_current.time);
}

// Drops any running fade. The counter tells Advance and Run that the state changed while an event
// handler ran, even if the same state was entered again.
void Animator::Enter(int state, double time) {
    _current = {state, time};
    _next = {};
    ++_entered;
}

const AnimationClip* Animator::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(_machine->states.size())) return nullptr;
    int clip = _machine->states[state].clipIndex;
    return clip >= 0 ? &_machine->Clips()[clip] : nullptr;
}

void Animator::ApplyClip(int state, double time, float weight) const {
    const AnimatorMachine& m = *_machine;
    if (state < 0 || state >= static_cast<int>(m.states.size())) return;
    const int clip = m.states[state].clipIndex;
    if (clip < 0 || _targets.size() != m.CurveCount()) return;  // not bound yet
    const AnimationClip& c = m.Clips()[clip];
    c.Apply(time, c.loop, {_targets.data() + m.FirstCurve(clip), c.curves.size()}, weight);
}

// Moves the time before firing events, so a handler sees the new play position.
void Animator::Advance(Playing& p, double step) {
    const double before = p.time;
    p.time += step * _machine->states[p.state].speed;
    const AnimationClip* clip = ClipOf(p.state);
    if (!clip || clip->events.empty()) return;
    // Once a handler enters a state or disables the animator, the remaining events of this step
    // are dropped.
    const unsigned entered = _entered;
    clip->EventsBetween(before, p.time, clip->loop, [&](const AnimationEvent& e) {
        if (_entered != entered || !IsActiveAndEnabled()) return;  // a handler moved us on
        if (!GetObject()->SendMessage(e.name))
            spdlog::warn("Animator on '{}': no handler for event '{}'", GetObject()->Path(), e.name);
    });
}

// `before` and `after` are in clip lengths, not seconds. A looping clip with an exit time below 1
// must pass it in this very step: going from 1.2 to 1.3 passes 0.25 at 1.25. Otherwise the time is
// a threshold on total play, so 2 waits for two cycles and stays reached afterwards.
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
        const int i = ParameterOf(c);
        // A condition on an unknown parameter fails, whatever its mode, so the transition is never
        // taken.
        if (i < 0) return false;
        const float value = _values[i];
        bool ok = false;
        switch (c.mode) {
        case AnimConditionMode::Greater: ok = value > c.threshold; break;
        case AnimConditionMode::Less: ok = value < c.threshold; break;
        case AnimConditionMode::Equals: ok = value == c.threshold; break;
        case AnimConditionMode::NotEqual: ok = value != c.threshold; break;
        case AnimConditionMode::If: ok = value != 0; break;
        case AnimConditionMode::IfNot: ok = value == 0; break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState, double before,
                              double after) {
    // List order is priority, as the first transition that passes is taken. One whose target state
    // was not found has a negative index and is skipped.
    for (const AnimatorTransition& t : list) {
        if (t.toIndex < 0) continue;
        if (anyState && t.toIndex == _current.state && !t.canTransitionToSelf) continue;
        // Neither check changes anything, so a trigger stays set while its transition waits for
        // the exit time.
        if (!ConditionsHold(t) || !ExitTimeReached(t, before, after)) continue;
        Take(t);
        return true;
    }
    return false;
}

void Animator::Take(const AnimatorTransition& t) {
    // Uses up the triggers this transition asked about, so one SetTrigger doesn't set off another
    // transition on the next frame.
    for (const AnimatorCondition& c : t.conditions)
        if (int i = ParameterOf(c); i >= 0 && _machine->parameters[i].type == AnimParamType::Trigger) _values[i] = 0;
    if (t.duration <= 0) {
        ApplyPose();  // the state ran to here: a step over its last keys still shows them
        Enter(t.toIndex, 0);
        return;
    }
    // The current state keeps playing under the fade and stays current until the fade ends; only
    // then does Enter put the next one in its place.
    _next = {t.toIndex, 0};
    _fadeElapsed = 0;
    _fadeDuration = t.duration;
}

// The current state is written in full first, then the next one is blended over it: 0.1 seconds
// into a 0.4 second fade it has a weight of 0.25. Take starts a fade only with a duration above 0,
// so the division is defined.
void Animator::ApplyPose() const {
    ApplyClip(_current.state, _current.time);
    if (_next.state >= 0) ApplyClip(_next.state, _next.time, Clamp01(_fadeElapsed / _fadeDuration));
}

void Animator::Run(Phase, float deltaTime) {
    if (!IsActiveAndEnabled() || IsDestroyed()) return;
    if (!_linked) Prepare();
    if (_current.state < 0) return;
    const double step = static_cast<double>(deltaTime) * _speed;
    const unsigned entered = _entered;
    // Must be read before Advance moves the time, as exit times are tested against the span
    // covered by this step.
    const double before = NormalizedTime();
    Advance(_current, step);
    // `before` belongs to the state that was left, so transitions wait until the next frame.
    if (_entered != entered) {  // an event handler jumped to another state
        ApplyPose();
        return;
    }
    if (_next.state >= 0) {
        Advance(_next, step);
        // The fade follows the animator's speed but not the speed of either state.
        _fadeElapsed += static_cast<float>(step);
        // Checked again because an event in the next state's clip may have called Play, which
        // clears `_next`. Passing its time on lets the clip continue from where the fade brought
        // it, without starting over.
        if (_next.state >= 0 && _fadeElapsed >= _fadeDuration) Enter(_next.state, _next.time);
    } else {
        const double after = NormalizedTime();
        // No transition is tried during a fade. Otherwise any-state transitions go first, and the
        // state's own are tried only if none of those was taken.
        if (!TryTransitions(_machine->anyState, true, before, after))
            TryTransitions(_machine->states[_current.state].transitions, false, before, after);
    }
    // Comes last, so a transition taken in this step already shows its new state.
    ApplyPose();
}

}  // namespace eng
