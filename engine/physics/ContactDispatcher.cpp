/*
 * Hands queued contact events to the components on both colliders, after the physics step or a
 * collider's removal. Deliver takes events in order, and DeliverOne serves side A and then side B
 * through SendTo. Callbacks may destroy objects, so references are tested again before each call.
 */
#include "engine/physics/ContactDispatcher.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/TriggerTracker.h"
#include "engine/scene/Component.h"

namespace eng {

namespace {

// Every live, enabled component on the collider's object, taken before any callback runs.
// `receivers` is kept by the dispatcher between calls: deliveries never nest.
template <class Call>
void SendTo(Collider2D& self, std::vector<Ref<Component>>& receivers, Call call) {
    receivers.clear();
    for (auto& c : self.GetObject()->Components()) receivers.emplace_back(c.get());
    for (auto& ref : receivers) {
        // An earlier receiver's callback may have disabled or destroyed this one.
        Component* c = ref.Get();
        if (c && c->IsActiveAndEnabled() && !c->IsDestroyed()) call(*c);
    }
    receivers.clear();
}

}  // namespace

void ContactDispatcher::Deliver(TriggerTracker& triggers) {
    // A callback that removes a collider gets back here through RemoveCollider; the outer loop
    // delivers whatever that queued.
    if (_delivering) return;
    _delivering = true;
    // Goes by index and reads the size anew, since a callback's push may reallocate the queue.
    for (std::size_t i = 0; i < _queue.size(); ++i) {
        ContactEvent e = std::move(_queue[i]);  // out of the queue: callbacks may queue more
        DeliverOne(e, triggers);
    }
    _queue.clear();
    _delivering = false;
}

void ContactDispatcher::DeliverOne(const ContactEvent& e, TriggerTracker& triggers) {
    switch (e.Kind) {
        case ContactKind::TriggerEnter:
            // A refused claim drops the event for both sides.
            if (!e.A || !e.B || !triggers.ClaimEnter(e.Key)) return;
            SendTo(*e.A, _receivers, [&](Component& c) { if (e.B) c.OnTriggerEnter2D(*e.B); });
            // Side A's callbacks may have destroyed either collider.
            if (e.A && e.B) SendTo(*e.B, _receivers, [&](Component& c) { if (e.A) c.OnTriggerEnter2D(*e.A); });
            return;
        case ContactKind::TriggerExit:
            if (e.A && e.B) SendTo(*e.A, _receivers, [&](Component& c) { if (e.B) c.OnTriggerExit2D(*e.B); });
            if (e.A && e.B) SendTo(*e.B, _receivers, [&](Component& c) { if (e.A) c.OnTriggerExit2D(*e.A); });
            return;
        case ContactKind::CollisionEnter:
            if (e.A && e.B) SendTo(*e.A, _receivers, [&](Component& c) { if (e.B) c.OnCollisionEnter2D(e.ForA); });
            if (e.A && e.B) SendTo(*e.B, _receivers, [&](Component& c) { if (e.A) c.OnCollisionEnter2D(e.ForB); });
            return;
    }
}

}  // namespace eng
