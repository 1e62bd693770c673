#pragma once
// The parts of the reference codec that need the complete Object and Component types.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace eng {

template <class T>
T* FindOn(Object* object) {
    if (!object) return nullptr;
    if constexpr (std::is_same_v<T, Object>)
        return object;
    else
        return object->GetComponent<T>();
}

template <class T>
std::string FieldCodec<Ref<T>>::TypeLabel() {
    if constexpr (std::is_same_v<T, Object>)
        return "object";
    else
        return ComponentRegistry::Get().NameOf(typeid(T)) + " component";
}

}  // namespace eng
