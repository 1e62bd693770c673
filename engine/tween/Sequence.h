#pragma once
#include <functional>

#include "engine/tween/SequenceState.h"
#include "engine/tween/Tween.h"

namespace eng {

// Handle to a sequence: tweens and callbacks on one timeline. Build it in the frame it is
// made; it starts playing at the next tween update.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(std::weak_ptr<SequenceState> state) : TweenHandle(std::move(state)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float time, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float time, std::function<void()> fn);

    // A sequence inside another one.
    operator Tween() const { return Tween(_state); }

private:
    template <class F>
    Sequence& WithSequence(F&& f) {
        if (auto s = _state.lock()) f(static_cast<SequenceState&>(*s));
        return *this;
    }
};

}  // namespace eng
