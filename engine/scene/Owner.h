#pragma once
#include "engine/scene/Ref.h"

namespace eng {

// The object or component a piece of later work belongs to (a routine frame, a delayed call,
// a tween). The work ends once its owner is destroyed, or is asked to be at the end of this
// frame: nothing of it runs on a dead owner. Work without an owner never ends this way.
class Owner {
public:
    Owner() = default;
    explicit Owner(const Trackable* owner) : _ref(owner), _key(owner) {}

    bool Gone() const {
        if (!_key) return false;
        const Trackable* t = _ref.Get();
        return !t || t->IsDestroyed();
    }
    // The address it was made with, to match "all of this owner's work" by; never read through.
    const Trackable* Key() const { return _key; }

private:
    Ref<const Trackable> _ref;
    const Trackable* _key = nullptr;
};

}  // namespace eng
