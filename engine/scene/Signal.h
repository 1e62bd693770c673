#pragma once
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Connection.h"

namespace eng {

// A notification with arguments, heard by the components connected to it. A connection ends
// when its receiver is destroyed, when its handle disconnects it, or with the
// signal. Emitting is safe while receivers connect, disconnect or are destroyed, and while the
// signal itself is destroyed: each emit works on its own copy of the connections. Main thread
// only, like the scene.
template <class... Args>
class Signal {
public:
    using Handler = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;
    ~Signal() { DisconnectAll(); }

    // Calls `method` on `receiver` until the receiver is destroyed.
    template <class R, class C, class... P>
        requires std::is_base_of_v<Component, R> && std::is_base_of_v<C, R>
    Connection Connect(R* receiver, void (C::*method)(P...)) {
        return Connect(receiver, Handler([receiver, method](Args... args) { (receiver->*method)(args...); }));
    }

    // Calls `handler` until `owner` (a component or an object) is destroyed.
    Connection Connect(const Trackable* owner, Handler handler) {
        auto slot = Add(std::move(handler));
        slot->owner = Owner(owner);
        return Connection(slot);
    }

    // Calls `handler` for as long as the signal lives, or until the handle disconnects it.
    Connection Connect(Handler handler) { return Connection(Add(std::move(handler))); }

    void Emit(Args... args) {
        std::erase_if(_slots, [](const auto& slot) { return !slot->Live(); });
        if (_slots.empty()) return;
        const auto slots = _slots;
        for (const auto& slot : slots)
            if (slot->Live()) slot->handler(args...);
    }

    void DisconnectAll() {
        for (const auto& slot : _slots) slot->connected = false;
        _slots.clear();
    }

    bool HasConnections() const {
        for (const auto& slot : _slots)
            if (slot->Live()) return true;
        return false;
    }

private:
    struct Slot : ConnectionState {
        Handler handler;
    };

    std::shared_ptr<Slot> Add(Handler handler) {
        std::erase_if(_slots, [](const auto& slot) { return !slot->Live(); });
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        _slots.push_back(slot);
        return slot;
    }

    std::vector<std::shared_ptr<Slot>> _slots;
};

}  // namespace eng
