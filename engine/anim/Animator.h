#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace eng {

// A state machine of clips on one object: parameters drive transitions between states, each
// state plays a clip on the paths below the object, and clip events call the handlers registered
// under their names on the object's components. Runs after LateUpdate on scaled time x Speed.
// Disabling the component freezes it where it is; enabling it again carries on.
//
// Template fields: "Parameters", "Clips" (see AnimationClipReader.h), "States", "AnyState" (a
// list of transitions checked from every state first), "DefaultState" (else the first state),
// "Speed" (see AnimatorReader.h for the shapes).
class Animator : public AnimatedComponent {
public:
    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return FindParameter(name) != nullptr; }

    // Jumps to a state at once (no cross-fade), at a fraction of its clip.
    void Play(std::string_view state, float normalizedTime = 0);
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
    // Play time over the clip's length: 0.5 half way through the first cycle, 2.25 a quarter into the third.
    double NormalizedTime() const;
    bool IsInTransition() const { return _next.state >= 0; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed < 0 ? 0 : speed; }

    // Building a state machine in code (templates fill the same data).
    void AddParameter(std::string name, AnimParamType type, float value = 0);
    void AddClip(AnimationClip clip);
    void AddState(AnimatorState state);
    void AddAnyStateTransition(AnimatorTransition transition);
    void SetDefaultState(std::string name) { _defaultState = std::move(name); }
    const AnimationClip* FindClip(std::string_view name) const;

    static void Describe(Fields<Animator>& f);

    void Awake() override;
    void Run(Phase phase, float deltaTime) override;

private:
    struct Playing {
        int state = -1;
        double time = 0;
    };

    void ReadParameters(const nlohmann::json& j, BindContext& ctx);
    void ReadClips(const nlohmann::json& j, BindContext& ctx);
    void ReadStates(const nlohmann::json& j, BindContext& ctx);
    void ReadAnyState(const nlohmann::json& j, BindContext& ctx);
    void ReadDefaultState(const nlohmann::json& j, BindContext& ctx);

    void Prepare();  // links, reporting what does not fit, and enters the default state
    void Link();  // binds clips to objects and names to indices; throws BindError
    void LinkTransitions(std::vector<AnimatorTransition>& transitions, const std::string& from);
    void LinkDefaultState();
    int StateIndex(std::string_view name) const;
    AnimatorParameter* FindParameter(std::string_view name);
    const AnimatorParameter* FindParameter(std::string_view name) const;
    AnimatorParameter* ParameterOf(const AnimatorCondition& c);
    const AnimatorParameter* ParameterOf(const AnimatorCondition& c) const;
    AnimatorParameter* Writable(std::string_view name, AnimParamType type);

    void Enter(int state, double time);
    const AnimationClip* ClipOf(int state) const;
    void Advance(Playing& p, double step);
    bool ExitTimeReached(const AnimatorTransition& t, double before, double after) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState, double before, double after);
    void Take(const AnimatorTransition& t);
    void ApplyPose() const;

    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimationClip> _clips;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _anyState;
    std::string _defaultState;
    float _speed = 1;
    bool _linked = false;

    Playing _current;
    Playing _next;  // the destination of a running cross-fade
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    unsigned _entered = 0;  // counts state entries, so an event handler's Play stops the old state's events
};

}  // namespace eng
