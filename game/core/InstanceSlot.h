#pragma once
#include "engine/scene/Ref.h"

namespace Tarn {

// A component's static `Instance`: the one of its kind in the running game, set when it starts
// its work. It reads empty once that component is destroyed or marked for destruction, so a
// new boot never sees the last one's and nothing clears it by hand.
template <class T>
class InstanceSlot {
public:
    void Set(T* component) { _ref.Reset(component); }
    T* Get() const {
        T* t = _ref.Get();
        return t && !t->IsDestroyed() ? t : nullptr;
    }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }

private:
    eng::Ref<T> _ref;
};

}  // namespace Tarn
