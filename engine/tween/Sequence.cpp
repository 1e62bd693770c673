/*
 * Forwards each building call to the SequenceState behind the handle through WithSequence, which
 * skips the call when that state is gone and returns the handle for chaining.
 */
#include "engine/tween/Sequence.h"

namespace eng {

Sequence& Sequence::Append(const Tween& tween) {
    // State() is null when the tween's handle is empty or its state has gone, and Place ignores
    // null.
    return WithSequence([&](SequenceState& s) { s.Append(tween.State()); });
}

Sequence& Sequence::Join(const Tween& tween) {
    return WithSequence([&](SequenceState& s) { s.Join(tween.State()); });
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    return WithSequence([&](SequenceState& s) { s.Insert(time, tween.State()); });
}

Sequence& Sequence::AppendInterval(float seconds) {
    return WithSequence([&](SequenceState& s) { s.AppendInterval(seconds); });
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    return WithSequence([&](SequenceState& s) { s.AppendCallback(std::move(fn)); });
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> fn) {
    return WithSequence([&](SequenceState& s) { s.InsertCallback(time, std::move(fn)); });
}

}  // namespace eng
