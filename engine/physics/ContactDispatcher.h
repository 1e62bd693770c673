#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/physics/Collision2D.h"
#include "engine/scene/Ref.h"

namespace eng {

class Collider2D;
class Component;
class TriggerTracker;

using ColliderPair = std::pair<std::uint64_t, std::uint64_t>;  // serials, smaller first

enum class ContactKind { TriggerExit, TriggerEnter, CollisionEnter };

struct ContactEvent {
    ContactKind Kind = ContactKind::TriggerEnter;
    ColliderPair Key{};
    Ref<Collider2D> A, B;
    Collision2D ForA, ForB;  // collisions only
};

// Contacts found during a step, delivered after it in the order queued. Each event runs to the
// end (both sides) before the next; events raised by a callback join the end of the queue.
class ContactDispatcher {
public:
    void Queue(ContactEvent event) { _queue.push_back(std::move(event)); }
    // Delivers everything queued, unless a delivery is already running further up the stack.
    void Deliver(TriggerTracker& triggers);
    bool Delivering() const { return _delivering; }

private:
    void DeliverOne(const ContactEvent& e, TriggerTracker& triggers);

    std::vector<ContactEvent> _queue;
    std::vector<Ref<Component>> _receivers;  // one side's components, during its callbacks
    bool _delivering = false;
};

}  // namespace eng
