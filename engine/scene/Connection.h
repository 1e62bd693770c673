#pragma once
#include <memory>

#include "engine/scene/ConnectionState.h"

namespace eng {

// A handle to one connection. Copies refer to the same connection; dropping a handle leaves
// the connection in place (it ends with its receiver, its signal, or Disconnect).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<ConnectionState> state) : _state(std::move(state)) {}

    void Disconnect() {
        if (auto state = _state.lock()) state->connected = false;
        _state.reset();
    }
    bool Connected() const {
        auto state = _state.lock();
        return state && state->Live();
    }

private:
    std::weak_ptr<ConnectionState> _state;
};

}  // namespace eng
