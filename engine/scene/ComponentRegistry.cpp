/*
 * Stores the registered component types and answers lookups by name, by C++ type or by live
 * component. A type's description is built on the first field or message lookup and then reused.
 * Lookups that find nothing return null, except NameOf, which falls back to a fixed name.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/scene/Component.h"

namespace eng {

const Description& ComponentType::Described() const {
    // The flag is set after describe returns, so a describe that throws is run again at the next
    // lookup.
    if (!_described) {
        _description = describe ? describe() : Description{};
        _described = true;
    }
    return _description;
}

// Later entries win: a derived class may describe a field or handler its base already has.
const FieldInfo* ComponentType::Field(const std::string& fieldName) const {
    const auto& fields = Described().fields;
    for (auto it = fields.rbegin(); it != fields.rend(); ++it)
        if (it->name == fieldName) return &*it;
    return nullptr;
}

const MessageInfo* ComponentType::Message(std::string_view messageName) const {
    const auto& messages = Described().messages;
    for (auto it = messages.rbegin(); it != messages.rend(); ++it)
        if (it->name == messageName) return &*it;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Get() {
    // Built on first use, so registrations run by static initialisers in other .cpp files find it
    // ready whatever their order.
    static ComponentRegistry registry;
    return registry;
}

void ComponentRegistry::Add(ComponentType type) {
    auto owned = std::make_unique<ComponentType>(std::move(type));
    // Taken before the move below; moving the unique_ptr leaves the ComponentType at the same
    // address, so this pointer stays good.
    _byType[owned->type] = owned.get();
    _byName[owned->name] = std::move(owned);
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    auto it = _byName.find(name);
    return it == _byName.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second;
}

const std::string& ComponentRegistry::NameOf(std::type_index type) const {
    static const std::string unknown = "Component";
    auto* t = Find(type);
    return t ? t->name : unknown;
}

const std::string& ComponentRegistry::NameOf(const Component& component) const {
    return NameOf(typeid(component));
}

}  // namespace eng
