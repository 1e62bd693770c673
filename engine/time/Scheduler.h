#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Owner.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace eng {

class Component;

// Runs the routines and delayed calls of one scene, in a deterministic order: routines in
// the order they were started, delayed calls by due time and then by the order of the calls.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock) : _clock(clock) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    const Clock& GetClock() const { return _clock; }

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    int RoutineCount() const;

    void Invoke(Component* owner, std::function<void()> fn, float delay, std::string name, float repeatRate = -1);
    void CancelInvoke(const Component* owner, const std::string& name);  // "" cancels all of the owner's
    bool IsInvoking(const Component* owner, const std::string& name) const;

    // One pass per frame, after Update.
    void Run();

private:
    struct Entry {
        std::uint64_t id;
        Owner owner;
        Routine::Handle handle;
        bool stopped = false;
    };
    struct Call {
        std::uint64_t seq;
        Owner owner;
        std::function<void()> fn;
        std::string name;
        double due;
        float repeatRate;
        bool cancelled = false;
    };

    bool Ready(const WaitState& w) const;
    // Resumes the innermost routine of an entry when its wait is over; false once finished,
    // or once the owner of a frame in its chain is gone.
    bool Step(std::size_t index);  // entries may grow while it runs: no references kept
    void RunRoutines();
    void RunCalls();
    void Sweep();

    const Clock& _clock;
    std::vector<Entry> _entries;
    std::vector<Call> _calls;
    std::uint64_t _nextId = 1;
    std::uint64_t _nextSeq = 1;
    int _depth = 0;  // > 0 while running: stops are marked, not destroyed, to keep frames alive
};

}  // namespace eng
