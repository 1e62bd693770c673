#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorMachine.h"
#include "engine/anim/AnimatorState.h"
#include "engine/anim/AnimatedComponent.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scene.h"

namespace eng {

struct ComponentEntry;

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
    Animator();

    void SetInteger(std::string_view name, int value);
    void SetFloat(std::string_view name, float value);
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    int GetInteger(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    bool GetBool(std::string_view name) const;
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return _machine->ParameterIndex(name) >= 0; }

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
    void SetDefaultState(std::string name) { Edit().defaultState = std::move(name); }
    const AnimationClip* FindClip(std::string_view name) const { return _machine->FindClip(name); }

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
    // Takes the machine an earlier build of the same template read, if there is one; true then.
    bool TakeShared(BindContext& ctx);
    // Reads one part of the machine; once all are read and link, it is kept for later builds.
    template <class F>
    void ReadPart(BindContext& ctx, F read);
    void Share(const ComponentEntry& entry, std::uint64_t assets);
    AnimatorMachine& Edit();  // the machine, this animator's own from now on

    void Prepare();  // links, reporting what does not fit, and enters the default state
    void BindTargets();  // finds the clips' objects below this one; throws BindError
    int StateIndex(std::string_view name) const { return _machine->StateIndex(name); }
    int ParameterOf(const AnimatorCondition& c) const;
    int Writable(std::string_view name, AnimParamType type);
    float ValueOf(std::string_view name) const;

    void Enter(int state, double time);
    const AnimationClip* ClipOf(int state) const;
    void ApplyClip(int state, double time, float weight = 1) const;
    void Advance(Playing& p, double step);
    bool ExitTimeReached(const AnimatorTransition& t, double before, double after) const;
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransitions(const std::vector<AnimatorTransition>& list, bool anyState, double before, double after);
    void Take(const AnimatorTransition& t);
    void ApplyPose() const;

    std::shared_ptr<const AnimatorMachine> _machine;
    std::shared_ptr<AnimatorMachine> _own;  // the same machine while no one else has it
    std::vector<float> _values;             // per parameter; ints, bools and triggers too (0 or 1)
    std::vector<Ref<Object>> _targets;      // per curve of every clip in turn
    float _speed = 1;
    bool _linked = false;
    bool _bound = false;        // _targets are found for the machine's clips
    bool _sharedAsked = false;  // this build looked for a machine to share
    bool _fromShared = false;   // and took one
    bool _shareQueued = false;
    bool _readFailed = false;   // a part did not read: the machine is not one to share

    Playing _current;
    Playing _next;  // the destination of a running cross-fade
    float _fadeElapsed = 0;
    float _fadeDuration = 0;
    unsigned _entered = 0;  // counts state entries, so an event handler's Play stops the old state's events
};

}  // namespace eng
