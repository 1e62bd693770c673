/*
 * Drives coroutines and delayed calls from one pass per frame. Start runs a routine up to its
 * first wait and stores it only if it is unfinished. Run then steps the stored routines before
 * firing due calls, so a zero-delay call made by a stepped routine fires in the same pass. Stops
 * and cancels only mark their entries; Sweep removes them later, so that running code never loses
 * its own frame.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/ScopedCount.h"

namespace eng {

namespace {
constexpr double kTimeEpsilon = 1e-6;  // 12 frames of 1/60 s make 0.2 s, despite rounding

bool FrameOwnerGone(Routine::Handle h) { return h.promise().owner.Gone(); }
}  // namespace

Scheduler::~Scheduler() {
    for (auto& e : _entries)
        if (e.handle) e.handle.destroy();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    h.promise().scheduler = this;
    std::uint64_t id = _nextId++;
    {
        ScopedCount running(_depth);  // right even when a delayed call throws
        h.resume();  // the first step runs at once
    }
    // A routine that finishes without suspending gets no entry, and the returned id 0 matches none
    // because ids start at 1.
    if (h.done()) {
        h.destroy();
        return {};
    }
    _entries.push_back({id, Owner(owner), h});
    return {id};
}

void Scheduler::Stop(RoutineHandle handle) {
    for (auto& e : _entries)
        if (e.id == handle.id) e.stopped = true;
    // With _depth above zero the stopped routine may be the one calling, so only the mark is set
    // and a later Sweep destroys the frame.
    if (_depth == 0) Sweep();
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& e : _entries)
        if (e.owner.Key() == owner) e.stopped = true;
    if (_depth == 0) Sweep();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const Entry& e) { return e.id == handle.id && !e.stopped; });
}

int Scheduler::RoutineCount() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.stopped; }));
}

// A negative delay counts as zero, and a repeatRate of zero or less makes a single call.
void Scheduler::Invoke(Component* owner, std::function<void()> fn, float delay, std::string name, float repeatRate) {
    _calls.push_back({_nextSeq++, Owner(owner), std::move(fn), std::move(name),
                      _clock.Time() + std::max(0.0f, delay), repeatRate});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& name) {
    for (auto& c : _calls)
        if (c.owner.Key() == owner && (name.empty() || c.name == name)) c.cancelled = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& name) const {
    return std::any_of(_calls.begin(), _calls.end(), [&](const Call& c) {
        return !c.cancelled && c.owner.Key() == owner && (name.empty() || c.name == name);
    });
}

bool Scheduler::Ready(const WaitState& w) const {
    // A wait begun in frame 7 is first tested in frame 8, so even WaitSeconds(0) costs one frame.
    if (_clock.FrameCount() <= w.suspendedFrame) return false;
    switch (w.kind) {
        case WaitState::Kind::None:
        case WaitState::Kind::Frames: return true;
        case WaitState::Kind::ScaledTime: return _clock.Time() + kTimeEpsilon >= w.until;
        case WaitState::Kind::RealTime: return _clock.UnscaledTime() + kTimeEpsilon >= w.until;
        // An empty predicate ends the wait instead of being called, here and for While.
        case WaitState::Kind::Until: return !w.predicate || w.predicate();
        case WaitState::Kind::While: return !w.predicate || !w.predicate();
        case WaitState::Kind::Child: return false;
    }
    return false;
}

bool Scheduler::Step(std::size_t index) {
    Routine::Handle root = _entries[index].handle;
    if (FrameOwnerGone(root)) return false;
    if (!root.promise().child) {  // the usual case: nothing nested, nothing to allocate
        if (!Ready(root.promise().wait)) return true;
        root.resume();
        return !root.done();
    }
    // Walk down to the innermost nested routine: that is the one waiting.
    std::vector<Routine::Handle> chain{root};
    while (chain.back().promise().child) {
        chain.push_back(chain.back().promise().child);
        if (FrameOwnerGone(chain.back())) return false;
    }
    if (!Ready(chain.back().promise().wait)) return true;
    chain.back().resume();
    // A finished child hands control back to its parent at once.
    while (chain.back().done() && chain.size() > 1) {
        chain.pop_back();
        // Cleared before the parent resumes, since the parent may await another routine and set it
        // again.
        chain.back().promise().child = {};
        if (_entries[index].stopped) return false;  // stopped from inside: not resumed again
        if (_entries[index].owner.Gone()) return false;
        for (Routine::Handle frame : chain)  // the child's step may have destroyed a caller
            if (FrameOwnerGone(frame)) return false;
        chain.back().resume();
    }
    // The loop leaves a finished frame at the back only when it is the root, so false here means
    // the whole routine has ended.
    return !chain.back().done() || chain.size() > 1;
}

void Scheduler::RunRoutines() {
    const std::size_t count = _entries.size();  // routines started during the pass wait for the next
    for (std::size_t i = 0; i < count; ++i) {
        if (_entries[i].stopped) continue;
        if (_entries[i].owner.Gone() || !Step(i)) _entries[i].stopped = true;
    }
}

// A call fires at most once per pass. One due at 1.0 that repeats every 0.5, first seen at time
// 2.2, fires now, moves to 1.5 and catches up over the next passes.
void Scheduler::RunCalls() {
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < _calls.size(); ++i)
        if (!_calls[i].cancelled && _calls[i].due <= _clock.Time() + kTimeEpsilon) due.push_back(i);
    std::stable_sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        if (_calls[a].due != _calls[b].due) return _calls[a].due < _calls[b].due;
        return _calls[a].seq < _calls[b].seq;
    });
    // Sequence numbers stay valid when fn() grows _calls, and a call added by fn() is not in this
    // list, so it waits for the next pass even with zero delay.
    std::vector<std::uint64_t> seqs;
    for (std::size_t i : due) seqs.push_back(_calls[i].seq);
    for (std::uint64_t seq : seqs) {
        auto it = std::find_if(_calls.begin(), _calls.end(), [&](const Call& c) { return c.seq == seq; });
        if (it == _calls.end() || it->cancelled) continue;
        if (it->owner.Gone()) {
            it->cancelled = true;
            continue;
        }
        // Copied because growing _calls would move the stored function while it is running.
        std::function<void()> fn = it->fn;
        // Updated before fn() runs, so a repeating call can cancel itself from inside and a single
        // call no longer counts as invoking.
        if (it->repeatRate > 0)
            it->due += it->repeatRate;
        else
            it->cancelled = true;
        fn();  // may add or cancel calls: iterators are not kept across it
    }
}

void Scheduler::Run() {
    {
        ScopedCount running(_depth);  // right even when a delayed call throws
        RunRoutines();
        RunCalls();
    }
    Sweep();
}

// Destroying a root frame also destroys the nested Routine objects it holds, and with them the
// frames they own.
void Scheduler::Sweep() {
    for (auto& e : _entries)
        if (e.stopped && e.handle) {
            e.handle.destroy();
            e.handle = {};
        }
    std::erase_if(_entries, [](const Entry& e) { return !e.handle; });
    // Cancelled calls stay in the list until this point, which is why the lookups above test the
    // flag.
    std::erase_if(_calls, [](const Call& c) { return c.cancelled; });
}

}  // namespace eng
