/*
 * Turns each co_await into a WaitState kept in the awaiting coroutine's promise, stamped with the
 * current frame, which Scheduler later tests to decide when to resume. A nested Routine runs at
 * once instead, and its parent waits only if the child suspends.
 */
#include "engine/time/Routine.h"

#include <spdlog/spdlog.h>

#include <exception>

#include "engine/time/Scheduler.h"

namespace eng {

// The exception ends here and the coroutine then counts as done, so a parent awaiting it carries
// on after its co_await.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::error("routine stopped by an error: {}", e.what());
    } catch (...) {
        spdlog::error("routine stopped by an unknown error");
    }
}

bool Routine::await_suspend(Handle parent) {
    Handle child = _handle;
    // Set before the first resume, because the child's own waits read the clock through it.
    child.promise().scheduler = parent.promise().scheduler;
    child.resume();
    // False lets the parent continue immediately, without losing a frame.
    if (child.done()) return false;
    parent.promise().child = child;
    parent.promise().wait = WaitState::Of(WaitState::Kind::Child);
    return true;
}

static void Suspend(Routine::Handle h, WaitState w) {
    w.suspendedFrame = h.promise().scheduler ? h.promise().scheduler->GetClock().FrameCount() : 0;
    h.promise().wait = std::move(w);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    double now = h.promise().scheduler ? h.promise().scheduler->GetClock().Time() : 0;
    Suspend(h, WaitState::Of(WaitState::Kind::ScaledTime, now + seconds));
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    double now = h.promise().scheduler ? h.promise().scheduler->GetClock().UnscaledTime() : 0;
    Suspend(h, WaitState::Of(WaitState::Kind::RealTime, now + seconds));
}

void NextFrame::await_suspend(Routine::Handle h) const { Suspend(h, WaitState::Of(WaitState::Kind::Frames)); }

// A predicate that is already true still waits for the next frame.
void WaitUntil::await_suspend(Routine::Handle h) {
    WaitState w = WaitState::Of(WaitState::Kind::Until);
    w.predicate = std::move(predicate);
    Suspend(h, std::move(w));
}

void WaitWhile::await_suspend(Routine::Handle h) {
    WaitState w = WaitState::Of(WaitState::Kind::While);
    w.predicate = std::move(predicate);
    Suspend(h, std::move(w));
}

}  // namespace eng
