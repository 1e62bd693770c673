#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/scene/Owner.h"

namespace eng {

class Scheduler;

// What a suspended routine waits for.
struct WaitState {
    enum class Kind { None, ScaledTime, RealTime, Frames, Until, While, Child };
    Kind kind = Kind::None;
    double until = 0;                 // ScaledTime, RealTime
    std::uint64_t suspendedFrame = 0;  // every wait lasts at least until the next frame
    std::function<bool()> predicate;  // Until, While

    static WaitState Of(Kind kind, double until = 0) {
        WaitState w;
        w.kind = kind;
        w.until = until;
        return w;
    }
};

// A timed sequence written as a C++20 coroutine:
//   eng::Routine Foo() { co_await eng::WaitSeconds(1); ... }
// Started and owned by a component (Component::StartRoutine). Awaiting another Routine
// runs it to its end before going on.
// Each frame of a chain has its own owner: the object or component a member routine was
// called on (or passed first to a free one). The whole routine stops at its next step once
// the owner of any of its frames is destroyed, so `co_await other->Foo()` never resumes
// into a destroyed `other`.
class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        WaitState wait;
        std::coroutine_handle<promise_type> child;  // nested routine being awaited
        Owner owner;

        promise_type() = default;
        // Pointers, not classes, are compared: a lambda's own type is incomplete in its body.
        // (Some compilers deduce Self as a reference for the object a member is called on.)
        template <class Self, class... Args>
            requires std::is_convertible_v<std::remove_reference_t<Self>*, const Trackable*>
        explicit promise_type(Self& self, Args&&...) : owner(&self) {}

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& o) noexcept : _handle(std::exchange(o._handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            _handle = std::exchange(o._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    Handle Release() { return std::exchange(_handle, {}); }

    // co_await on a Routine: run it as a nested step.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    void Destroy() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

// Identifies a started routine, to stop it later. Empty when it finished at once.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

struct WaitSeconds {  // scaled game time: paused while the time scale is 0
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {  // unscaled time
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> predicate;
    explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

}  // namespace eng
