#pragma once
#include "engine/scene/Owner.h"

namespace eng {

// What one connection of a signal shares with its handles: whether it was cut, and the
// receiver whose life bounds it (none for a connection that lasts as long as its signal).
// A receiver marked for destruction hears nothing more, though it is freed only at the end
// of the frame.
struct ConnectionState {
    bool connected = true;
    Owner owner;

    bool Live() const { return connected && !owner.Gone(); }
};

}  // namespace eng
