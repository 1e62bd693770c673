#pragma once
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Ref.h"

namespace eng {

class Object;

// A named call at a time of a clip: the handler registered under `name` on the animated object.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

// Keys on paths below one root object, plus events. Shared by the animator and the skeleton.
struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; the last key or event unless the template says otherwise
    bool loop = false;  // for the animator's states; a skeleton's tracks say per play
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Finds every curve's object below `root`, one a curve, into `targets` (as many as there are
    // curves); throws BindError naming the first missing path or a sprite or colour curve on an
    // object that cannot show one. The clip itself is left as it is: objects built from one
    // template share their clips and keep their own targets.
    void Bind(Object& root, std::span<Ref<Object>> targets) const;
    // The pose at `time` seconds of play (wrapped when looping, held at the end otherwise), on
    // the targets Bind found; a curve whose target is gone or was never found is skipped.
    void Apply(double time, bool looping, std::span<const Ref<Object>> targets, float weight = 1) const;
    float LocalTime(double time, bool looping) const;
    double NormalizedTime(double time) const { return length > 0 ? time / length : (time > 0 ? 1 : 0); }
    // Events passed while play time went from `from` to `to`: those after `from` up to and
    // including `to`, once per cycle when looping; an event at 0 fires as play leaves 0.
    void EventsBetween(double from, double to, bool looping,
                       const std::function<void(const AnimationEvent&)>& fire) const;
    // How many times play reached the clip's end (each cycle when looping) between the two times.
    int CompletionsBetween(double from, double to, bool looping) const;
};

}  // namespace eng
