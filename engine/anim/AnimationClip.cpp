/*
 * Binds a clip's curves to objects and turns play time into poses, events and completions. Bind
 * fills `targets` by curve index and Apply reads them by the same index, so both need the same
 * span. The event and completion queries take unwrapped play time and leave out `from` but include
 * `to`, so back-to-back frames don't count a moment twice.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/SpriteTarget.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/Object.h"
#include "engine/scene/Tintable.h"

namespace eng {

void AnimationClip::Bind(Object& root, std::span<Ref<Object>> targets) const {
    for (std::size_t i = 0; i < curves.size() && i < targets.size(); ++i) {
        const AnimationCurve& c = curves[i];
        Object* o = c.path.empty() ? &root : root.Find(c.path);
        if (!o) throw BindError("clip '" + name + "': no object at path '" + c.path + "'");
        if (c.property == AnimProperty::Sprite && !o->GetComponent<SpriteTarget>())
            throw BindError("clip '" + name + "': '" + c.path + "' shows no sprite");
        if (c.property == AnimProperty::Color && !o->GetComponent<Tintable>())
            throw BindError("clip '" + name + "': '" + c.path + "' has no colour");
        targets[i] = o;
    }
}

float AnimationClip::LocalTime(double time, bool looping) const {
    if (length <= 0 || time <= 0) return 0;
    if (!looping) return static_cast<float>(time < length ? time : length);
    // A looping clip at exactly its length is back at 0 and shows its first key, not its last.
    return static_cast<float>(std::fmod(time, static_cast<double>(length)));
}

void AnimationClip::Apply(double time, bool looping, std::span<const Ref<Object>> targets, float weight) const {
    const float t = LocalTime(time, looping);
    const std::size_t n = std::min(curves.size(), targets.size());
    for (std::size_t i = 0; i < n; ++i) curves[i].Apply(targets[i], t, weight);
}

void AnimationClip::EventsBetween(double from, double to, bool looping,
                                  const std::function<void(const AnimationEvent&)>& fire) const {
    if (events.empty() || to <= from) return;
    // An event at 0 can never lie after `from`, so it passes when play starts from exactly 0.
    auto passed = [&](double at) { return (from < at && at <= to) || (at == 0 && from == 0); };
    if (!looping || length <= 0) {
        for (const AnimationEvent& e : events)
            if (passed(e.time)) fire(e);
        return;
    }
    const double L = length;
    // Starts in the cycle that holds `from`: with a length of 0.5, going from 0.9 to 1.1 tries
    // cycles 1 and 2, so an event at 0.05 fires once, at 1.05.
    for (double cycle = std::floor(from / L); cycle * L <= to; cycle += 1)
        for (const AnimationEvent& e : events)
            if (passed(cycle * L + e.time)) fire(e);
}

int AnimationClip::CompletionsBetween(double from, double to, bool looping) const {
    if (to <= from) return 0;
    if (length <= 0) return from <= 0 && to > 0 ? 1 : 0;
    if (!looping) return from < length && length <= to ? 1 : 0;
    const double L = length;
    // With a length of 0.5, going from 0.9 to 1.6 gives 3 - 1 = 2 ends, at 1.0 and 1.5.
    return static_cast<int>(std::floor(to / L) - std::floor(std::max(0.0, from) / L));  // multiples of L in (from, to]
}

}  // namespace eng
