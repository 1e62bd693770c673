/*
 * Turns a C++ class into a registry entry that can create and describe components at run time.
 * ENG_COMPONENT runs RegisterComponent during static initialisation, which fills a ComponentType,
 * notes the class's update hooks and hands the entry to the registry. The describe function is
 * only stored at that point; it runs when a field or message is first looked up.
 */
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentClass.h"
#include "engine/scene/Fields.h"

namespace eng {

class Component;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> make;  // empty for abstract types
    std::function<Description()> describe;

    const FieldInfo* Field(const std::string& fieldName) const;
    const MessageInfo* Message(std::string_view messageName) const;

private:
    const Description& Described() const;

    mutable bool _described = false;
    mutable Description _description;
};

// Every component type that templates can name. Types register once, from their .cpp:
//   ENG_COMPONENT(ArcherRole)
class ComponentRegistry {
public:
    static ComponentRegistry& Get();

    void Add(ComponentType type);
    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    const std::string& NameOf(const Component& component) const;
    const std::string& NameOf(std::type_index type) const;

private:
    // Owns the entries; _byType points at them, so an entry must not be dropped here while that
    // map still refers to it.
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> _byName;
    std::unordered_map<std::type_index, ComponentType*> _byType;
};

template <class T>
concept Describable = requires(Fields<T>& f) { T::Describe(f); };

template <class T>
bool RegisterComponent(const char* name) {
    ComponentType type;
    type.name = name;
    type.type = typeid(T);
    // A class that is abstract or has no default constructor is still registered and described,
    // but its make stays empty.
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        type.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    type.describe = [] {
        Fields<T> f;
        if constexpr (Describable<T>) T::Describe(f);
        return Description{f.Infos(), f.Messages()};
    };
    if constexpr (std::is_base_of_v<Component, T>) ComponentClass::NoteHooks<T>();
    ComponentRegistry::Get().Add(std::move(type));
    return true;
}

}  // namespace eng

// The registered name is the macro argument as written, and it is also pasted into a variable
// name, so pass an unqualified class name.
#define ENG_COMPONENT(T) \
    [[maybe_unused]] static const bool kEngRegistered_##T = ::eng::RegisterComponent<T>(#T);

#include "engine/scene/FieldCodecRef.h"
