#pragma once
#include <cstddef>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace eng {

class Component;

// Small numbers for component classes, so that looking a component up by type compares two
// integers instead of walking the class tree. A component learns the number of its own class
// once, when attached; whether one class is another (an ArcherRole is a RoleBase), and where
// the one sits inside the other, is found by a cast the first time a pair meets and remembered.
class ComponentClass {
public:
    static constexpr int kNone = -1;  // past the table: lookups fall back to a plain cast

    template <class T>
    static int Id() {
        static const int id = IdOf(typeid(T));
        return id;
    }
    static int IdOf(const std::type_info& type);

    // A component of class `from` seen as a `to`: the byte offset from the Component to the
    // `to` inside it, or nothing when it is not one. `probe` casts `sample` the first time.
    using Probe = std::optional<std::ptrdiff_t> (*)(Component& sample);
    static std::optional<std::ptrdiff_t> Offset(int from, int to, Component& sample, Probe probe);

    // Whether a class has an Update or a LateUpdate of its own, so that a frame need not call
    // the empty ones. A class never noted (made outside AddComponent<T> and the registry)
    // counts as having both.
    enum Hooks { kUpdate = 1, kLateUpdate = 2 };
    template <class T>
    static void NoteHooks() {
        NoteHooks(Id<T>(), (OwnUpdate<T>() ? kUpdate : 0) | (OwnLateUpdate<T>() ? kLateUpdate : 0));
    }
    static void NoteHooks(int id, int hooks);
    static int HooksOf(int id);

    template <class T>
    static T* Cast(Component* c, int from) {
        const int to = Id<T>();
        if constexpr (std::is_base_of_v<Component, T>)
            if (from == to) return static_cast<T*>(c);
        auto offset = Offset(from, to, *c, [](Component& s) -> std::optional<std::ptrdiff_t> {
            T* t = dynamic_cast<T*>(&s);
            if (!t) return std::nullopt;
            return reinterpret_cast<char*>(t) - reinterpret_cast<char*>(&s);
        });
        return offset ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + *offset) : nullptr;
    }

private:
    static int SharedIdOf(const std::type_info& type);
    // A member named through T has Component's own type unless T, or a class between,
    // declares it; one out of reach counts as declared.
    template <class T>
    static constexpr bool OwnUpdate() {
        if constexpr (requires { &T::Update; }) return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        else return true;
    }
    template <class T>
    static constexpr bool OwnLateUpdate() {
        if constexpr (requires { &T::LateUpdate; })
            return !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        else return true;
    }
};

}  // namespace eng
