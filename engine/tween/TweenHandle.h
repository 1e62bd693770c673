#pragma once
#include <functional>
#include <memory>

#include "engine/tween/TweenState.h"

namespace eng {

// What Tween and Sequence handles share. A handle is weak: it is safe to keep and to call
// after its tween has finished or was killed; the calls then do nothing.
template <class Self>
class TweenHandle {
public:
    Self& SetDelay(float seconds) { return With([&](TweenState& s) { s.SetDelay(seconds); }); }
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        return With([&](TweenState& s) { s.SetLoops(loops, type); });
    }
    Self& SetEase(Ease ease) { return With([&](TweenState& s) { s.SetEase(ease); }); }
    // true: runs on unscaled time, so it keeps going while the game is paused.
    Self& SetUpdate(bool unscaled) { return With([&](TweenState& s) { s.SetUnscaled(unscaled); }); }
    // The end value is added to the start value.
    Self& SetRelative(bool relative = true) { return With([&](TweenState& s) { s.SetRelative(relative); }); }
    Self& SetTarget(const Trackable* target) { return With([&](TweenState& s) { s.SetTarget(target); }); }
    Self& OnComplete(std::function<void()> fn) {
        return With([&](TweenState& s) { s.OnComplete(std::move(fn)); });
    }
    Self& OnUpdate(std::function<void()> fn) { return With([&](TweenState& s) { s.OnUpdate(std::move(fn)); }); }

    bool IsActive() const { auto s = _state.lock(); return s && s->IsActive(); }
    bool IsPlaying() const { auto s = _state.lock(); return s && s->IsPlaying(); }
    explicit operator bool() const { return IsActive(); }
    void Kill(bool complete = false) { if (auto s = _state.lock()) s->Kill(complete); }
    void Complete() { if (auto s = _state.lock()) s->Complete(); }
    void Pause() { if (auto s = _state.lock()) s->Pause(); }
    void Play() { if (auto s = _state.lock()) s->Play(); }

    std::shared_ptr<TweenState> State() const { return _state.lock(); }

protected:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : _state(std::move(state)) {}

    template <class F>
    Self& With(F&& f) {
        if (auto s = _state.lock()) f(*s);
        return static_cast<Self&>(*this);
    }

    std::weak_ptr<TweenState> _state;
};

}  // namespace eng
