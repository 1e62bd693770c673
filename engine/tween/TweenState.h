#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Owner.h"
#include "engine/tween/Ease.h"

namespace eng {

enum class LoopType { Restart, Yoyo };

// A running animation: the timing, loops, target and callbacks shared by single tweens and
// sequences. Owned by the TweenManager, or by the sequence it was put in; game code keeps
// a Tween or Sequence handle instead.
class TweenState {
public:
    virtual ~TweenState() = default;
    TweenState() = default;
    TweenState(const TweenState&) = delete;
    TweenState& operator=(const TweenState&) = delete;

    // Options; set them before the tween starts.
    void SetDelay(float seconds) { _delay = seconds > 0 ? seconds : 0; }
    void SetLoops(int loops, LoopType type);  // -1 loops for ever
    void SetEase(Ease ease) { _ease = ease; }
    void SetUnscaled(bool unscaled) { _unscaled = unscaled; }
    void SetRelative(bool relative) { _relative = relative; }
    // Ties the tween to an object or component: it stops when that is destroyed (or asked to
    // be, this frame), with no callback run, and KillTweensOf(target) finds it.
    void SetTarget(const Trackable* target);
    void OnComplete(std::function<void()> fn) { _onComplete = std::move(fn); }
    void OnUpdate(std::function<void()> fn) { _onUpdate = std::move(fn); }

    void Pause() { _paused = true; }
    void Play() { _paused = false; }
    // Stops where it is; with `complete`, jumps to the end first and runs OnComplete.
    void Kill(bool complete = false);
    void Complete();

    bool IsActive() const { return !_killed && !_completed; }
    bool IsPlaying() const { return IsActive() && !_paused; }
    bool IsKilled() const { return _killed; }
    bool IsStarted() const { return _started; }
    bool IsUnscaled() const { return _unscaled; }
    float Delay() const { return static_cast<float>(_delay); }
    int Loops() const { return _loops; }
    const void* TargetKey() const { return _target.Key(); }
    double LoopDuration() const { return _duration; }
    double TotalDuration() const;  // infinity for endless loops

    // Time since the end of the delay, for the manager and for sequences.
    void Advance(float deltaTime);
    // Moves to `position` (seconds since the start, loops included), running what lies between.
    void GotoTime(double position);

    bool InSequence() const { return _inSequence; }
    void MarkInSequence() { _inSequence = true; }

protected:
    // Reads the start values; called once, when the tween first plays.
    virtual void Begin() {}
    // Shows the tween at `to` seconds into a loop, coming from `from` in the same loop.
    // `from` is negative when the loop starts afresh, and greater than `to` when moving back.
    virtual void Render(double from, double to) = 0;
    // Called before a Restart loop plays again from its start.
    virtual void Rewind() {}

    float EasedProgress(double local) const;
    void SetLoopDuration(double seconds) { _duration = seconds > 0 ? seconds : 0; }
    bool Relative() const { return _relative; }
    Ease GetEase() const { return _ease; }
    bool TargetGone() const { return _target.Gone(); }

private:
    int LoopAt(double position, bool atEnd) const;
    double LocalTime(double position, int loop) const;
    void RenderForward(double from, double to);
    void RenderBackward(double to);
    void AfterRender(double position, bool forward);

    double _duration = 0;
    double _delay = 0;
    double _elapsed = 0;   // since creation, delay included
    double _position = 0;  // since the end of the delay
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    Ease _ease = Ease::OutQuad;
    bool _unscaled = false;
    bool _relative = false;
    Owner _target;
    bool _started = false;
    bool _rendered = false;
    bool _paused = false;
    bool _killed = false;
    bool _completed = false;
    bool _busy = false;  // a callback that moves its own tween again is ignored
    bool _inSequence = false;
    std::function<void()> _onComplete;
    std::function<void()> _onUpdate;
};

}  // namespace eng
